#pragma once
// Choosing an amp or stompbox photo from a folder listing, and the size it is
// shown at. Plain rules, so the loaders of both editor pages share them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// The number a photo file stands for: the decimal value of the first two
// characters of its name ("07 Brit.png" and "7 Brit.png" are 7); 0 when they
// hold no number.
int photoNumber(std::string_view fileName);

// The first name of `listing` (in its order) whose photo number is `sought`;
// names starting with "." are never chosen.
std::optional<std::string> choosePhoto(const std::vector<std::string>& listing, int sought);

// Photo number of a V-AMP 3 amp number (0..31); -1 outside the map.
int vamp3PhotoNumber(int ampNumber);

struct PhotoSize {
    int width = 0;
    int height = 0;
    bool operator==(const PhotoSize&) const = default;
};

// The size a photo is prepared at for a canvas: its own size when it is
// strictly smaller in both directions, else shrunk (never enlarged) by the
// smaller of the two ratios, keeping its aspect; whole pixels, rounded.
PhotoSize preparedPhotoSize(PhotoSize photo, PhotoSize canvas);

// Where a prepared photo is drawn so it sits centred (may be negative).
PhotoSize centredOffset(PhotoSize photo, PhotoSize canvas);

} // namespace tb
