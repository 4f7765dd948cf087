/*
 * Rules for picking a photo file by the number its name starts with and for sizing it on a canvas.
 * choosePhoto scans a listing through photoNumber, vamp3PhotoNumber maps an amp index through a
 * fixed table, and preparedPhotoSize and centredOffset give the drawn size and its position. No
 * state is kept between calls.
 */
#include "editor/photo_choice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tb {

int photoNumber(std::string_view name)
{
    // Like reading "07" or "7 " as a number: leading digits of the first two
    // characters, anything else ends the number.
    int value = 0;
    // At most two characters are read, so "123x" gives 12; an empty name or a non-digit first
    // character gives 0.
    for (std::size_t i = 0; i < 2 && i < name.size(); ++i) {
        const char c = name[i];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<std::string> choosePhoto(const std::vector<std::string>& listing, int sought)
{
    for (const std::string& name : listing) {
        // Empty and dot-started names are skipped before their number is read; among duplicates
        // the listing order decides and the first match wins.
        if (name.empty() || name.front() == '.')
            continue;
        if (photoNumber(name) == sought)
            return name;
    }
    return std::nullopt;
}

int vamp3PhotoNumber(int ampNumber)
{
    static constexpr std::array<int, 32> kMap = {15, 3,  36, 19, 0,  40, 4,  41, 8,  25, 7,
                                                 33, 34, 42, 35, 6,  18, 2,  30, 31, 10, 36,
                                                 36, 44, 24, 26, 9,  33, 5,  32, 43, 23};
    // Any index outside the table's 32 entries gives -1.
    if (ampNumber < 0 || ampNumber >= int(kMap.size()))
        return -1;
    return kMap[std::size_t(ampNumber)];
}

PhotoSize preparedPhotoSize(PhotoSize photo, PhotoSize canvas)
{
    if (photo.width <= 0 || photo.height <= 0)
        return {};
    // Strictly smaller only: a photo as wide as the canvas goes through the scaling below.
    if (photo.width < canvas.width && photo.height < canvas.height)
        return photo;
    // Example: an 800x600 photo on a 400x400 canvas gives r = min(400/600, 400/800) = 0.5, so
    // 400x300.
    const double r = std::min(double(canvas.height) / photo.height, double(canvas.width) / photo.width);
    const double scale = std::min(r, 1.0); // never enlarged
    return {std::max(0, int(std::lround(photo.width * scale))), std::max(0, int(std::lround(photo.height * scale)))};
}

PhotoSize centredOffset(PhotoSize photo, PhotoSize canvas)
{
    // Integer halving rounds toward zero, and a photo larger than the canvas gets a negative
    // offset.
    return {(canvas.width - photo.width) / 2, (canvas.height - photo.height) / 2};
}

} // namespace tb
