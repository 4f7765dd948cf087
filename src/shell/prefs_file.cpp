/*
 * Converts the preferences between PrefsData and the byte image of the file, and moves that image
 * to and from disk. parsePrefs drives a Reader cursor field by field in file order, and
 * serializePrefs emits the same order with putPString and putShortBE. writePrefsFile serializes
 * and then writes a temporary file that it renames over the target; readPrefsFile reads a bounded
 * prefix and hands it to parsePrefs. deviceIndex and setDeviceIndex map the six radio fields to
 * one index, and placeOnScreens checks a saved window position against the screens.
 */
#include "shell/prefs_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tb {

namespace {

// Largest valid file: six PStrings of 256 bytes, ten Booleans, two Shorts.
constexpr std::size_t kMaxPrefsBytes = 6 * (1 + kPStringMaxBytes) + 10 + 2 * 2;

// A cursor over the image. Each read checks the remaining length before touching a byte and
// advances pos_ only on success, so pos_ never passes bytes_.size().
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> b) : bytes_(b) {}

    bool pstring(std::string& out)
    {
        if (pos_ >= bytes_.size())
            return false;
        const std::size_t n = bytes_[pos_];
        // pos_ < size was checked above, so this subtraction cannot wrap. With 4 bytes left and a
        // length byte of 5, only 3 bytes follow it, so the read fails.
        if (bytes_.size() - pos_ - 1 < n)
            return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_ + 1), n);
        pos_ += 1 + n;
        return true;
    }

    bool boolean(bool& out)
    {
        if (pos_ >= bytes_.size())
            return false;
        out = bytes_[pos_++] != 0;
        return true;
    }

    bool shortBE(std::int32_t& out)
    {
        // This stays valid even at the end, because pos_ is at most bytes_.size(). With one byte
        // left the read fails.
        if (bytes_.size() - pos_ < 2)
            return false;
        const auto raw = static_cast<std::uint16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
        // The unsigned value is reinterpreted as signed, so bytes FF FE give raw 0xFFFE, which
        // becomes -2.
        out = static_cast<std::int16_t>(raw);
        pos_ += 2;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

void putPString(std::vector<std::uint8_t>& out, std::string_view s)
{
    // Truncating first keeps the length within one byte (at most 255).
    const std::string cut = truncateUtf8(s, kPStringMaxBytes);
    out.push_back(static_cast<std::uint8_t>(cut.size()));
    out.insert(out.end(), cut.begin(), cut.end());
}

void putShortBE(std::vector<std::uint8_t>& out, std::int32_t v)
{
    // Only the low 16 bits are kept: -2 is written as FF FE, and 70000 (0x11170) is written as
    // 0x1170, which reads back as 4464.
    const auto low = static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) & 0xFFFFu);
    out.push_back(static_cast<std::uint8_t>(low >> 8));
    out.push_back(static_cast<std::uint8_t>(low & 0xFF));
}

std::string errnoText(const char* what, const std::filesystem::path& p)
{
    return std::string(what) + " \"" + p.string() + "\": " + std::strerror(errno);
}

}  // namespace

int deviceIndex(const PrefsData& d)
{
    // Field 18 is checked first, so it wins over fields 4 to 8. Otherwise the scan runs downward
    // and picks the last true radio: with radios 1 and 3 true, the result is 3.
    if (d.vamp3Radio)
        return 5;
    for (int i = 4; i >= 0; --i)
        if (d.deviceRadio[static_cast<std::size_t>(i)])
            return i;
    return kDeviceVampire;
}

void setDeviceIndex(PrefsData& d, int index)
{
    // All six radios are cleared first. An index outside 0..5 leaves none selected, and
    // deviceIndex then falls back to kDeviceVampire.
    d.deviceRadio.fill(false);
    d.vamp3Radio = index == 5;
    if (index >= 0 && index < 5)
        d.deviceRadio[static_cast<std::size_t>(index)] = true;
}

PrefsParse parsePrefs(std::span<const std::uint8_t> bytes)
{
    PrefsParse r;
    PrefsData& d = r.data;
    Reader in(bytes);
    // Each field is read into a scratch value first, so a field cut in half
    // leaves its design value.
    auto step = [&](bool ok) {
        if (ok)
            ++r.fieldsRead;
        return ok;
    };
    std::string s;
    bool b = false;
    std::int32_t v = 0;
    if (!step(in.pstring(s))) return r;
    d.midiIn = s;
    if (!step(in.pstring(s))) return r;
    d.midiOut = s;
    if (!step(in.pstring(s))) return r;
    d.midiChannel = s;
    // Fields 4 to 8 are one Boolean each, and each counts as its own field.
    for (std::size_t i = 0; i < 5; ++i) {
        if (!step(in.boolean(b))) return r;
        d.deviceRadio[i] = b;
    }
    if (!step(in.pstring(s))) return r;
    d.reserved9 = s;
    if (!step(in.pstring(s))) return r;
    d.reserved10 = s;
    if (!step(in.pstring(s))) return r;
    d.reserved11 = s;
    if (!step(in.boolean(b))) return r;
    d.printAmpTypes = b;
    if (!step(in.shortBE(v))) return r;
    d.winLeft = v;
    if (!step(in.shortBE(v))) return r;
    d.winTop = v;
    if (!step(in.boolean(b))) return r;
    d.earlyFirmware = b;
    if (!step(in.boolean(b))) return r;
    d.fxControlWarn = b;
    if (!step(in.boolean(b))) return r;
    d.autoUpdate = b;
    if (!step(in.boolean(b))) return r;
    d.vamp3Radio = b;
    return r;
}

// The order must match parsePrefs exactly. With every string empty, the image is 6 length bytes
// plus 10 Booleans plus 4 Short bytes, 20 bytes in all.
std::vector<std::uint8_t> serializePrefs(const PrefsData& d)
{
    std::vector<std::uint8_t> out;
    putPString(out, d.midiIn);
    putPString(out, d.midiOut);
    putPString(out, d.midiChannel);
    for (bool r : d.deviceRadio)
        out.push_back(r ? 1 : 0);
    putPString(out, d.reserved9);
    putPString(out, d.reserved10);
    putPString(out, d.reserved11);
    out.push_back(d.printAmpTypes ? 1 : 0);
    putShortBE(out, d.winLeft);
    putShortBE(out, d.winTop);
    out.push_back(d.earlyFirmware ? 1 : 0);
    out.push_back(d.fxControlWarn ? 1 : 0);
    out.push_back(d.autoUpdate ? 1 : 0);
    out.push_back(d.vamp3Radio ? 1 : 0);
    return out;
}

std::string truncateUtf8(std::string_view s, std::size_t maxBytes)
{
    if (s.size() <= maxBytes)
        return std::string(s);
    // Example: "é" is C3 A9 and maxBytes is 1. s[1] = A9 is a continuation byte, so cut drops to 0
    // and the result is empty. The loop cannot go below 0.
    std::size_t cut = maxBytes;
    // s[cut] is the first byte dropped; while it continues a sequence, the
    // sequence it belongs to started before the cut and must go too.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(s.substr(0, cut));
}

std::string prefsFileName(std::string_view executablePath, std::string_view displayName)
{
    static constexpr std::string_view kBase = "Tonebench Preferences";
    static constexpr std::string_view kDebug = ".debug";
    if (displayName.size() >= kDebug.size()
        && displayName.substr(displayName.size() - kDebug.size()) == kDebug)
        return std::string(kBase);
    // Only the first ".app" counts. A path such as "/x/ToneB.app/run" gives "Tonebench
    // Preferences(B)", while "Tonebench 2.app" gives the plain name. With at == 0 there is no
    // character before it.
    const std::size_t at = executablePath.find(".app");
    if (at == std::string_view::npos || at == 0)
        return std::string(kBase);
    const char c = executablePath[at - 1];
    if (c >= '0' && c <= '9')
        return std::string(kBase);
    return std::string(kBase) + "(" + c + ")";
}

PrefsWriteResult writePrefsFile(const std::filesystem::path& dir, std::string_view fileName,
                                const PrefsData& d)
{
    namespace fs = std::filesystem;
    if (fileName.empty())
        return {false, "No preferences file name."};
    std::error_code ec;
    // This succeeds when the folder already exists.
    fs::create_directories(dir, ec);
    if (ec)
        return {false, "Cannot create the folder \"" + dir.string() + "\": " + ec.message()};

    const fs::path target = dir / std::string(fileName);
    // The temporary file sits in the same folder, so the rename stays within one filesystem.
    // mkstemp replaces the six X characters in tmpl itself, so tmpl then holds the real name.
    std::string tmpl = (dir / ("." + std::string(fileName) + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return {false, errnoText("Cannot create a temporary file in", dir)};
    const fs::path tmp = tmpl;

    auto fail = [&](const char* what) {
        // The message is built before close and unlink, so it reports the errno of the call that
        // failed.
        PrefsWriteResult r{false, errnoText(what, tmp)};
        ::close(fd);
        ::unlink(tmp.c_str());
        return r;
    };

    const std::vector<std::uint8_t> bytes = serializePrefs(d);
    std::size_t done = 0;
    // write may store fewer bytes than asked, so the loop resumes at done. An interrupted call is
    // retried.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("Cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fchmod(fd, 0644) != 0)
        return fail("Cannot set the permissions of");
    // Flushing before the rename keeps the name from pointing at data that has not reached the
    // disk.
    if (::fsync(fd) != 0)
        return fail("Cannot flush");
    // After a failed close the descriptor is not closed again; only the temporary file is removed.
    if (::close(fd) != 0) {
        PrefsWriteResult r{false, errnoText("Cannot close", tmp)};
        ::unlink(tmp.c_str());
        return r;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        PrefsWriteResult r{false, errnoText("Cannot replace", target)};
        ::unlink(tmp.c_str());
        return r;
    }
    return {true, {}};
}

PrefsLoad readPrefsFile(const std::filesystem::path& dir, std::string_view fileName)
{
    PrefsLoad r;
    if (fileName.empty())
        return r;
    const std::filesystem::path p = dir / std::string(fileName);
    std::error_code ec;
    // The error_code overload returns false on a missing file and on an error alike. Both count as
    // not found and leave no message.
    if (!std::filesystem::exists(p, ec))
        return r;
    // Something that is not a regular file sets a message but leaves found false.
    if (!std::filesystem::is_regular_file(p, ec)) {
        r.message = "\"" + p.string() + "\" is not a file.";
        return r;
    }
    std::ifstream f(p, std::ios::binary);
    if (!f) {
        r.message = errnoText("Cannot open", p);
        return r;
    }
    // A valid file is never longer than kMaxPrefsBytes; anything after that
    // is not read.
    std::vector<std::uint8_t> bytes(kMaxPrefsBytes);
    f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Short files fill less than the buffer, so it is shrunk to what was read. An empty file gives
    // found true with fieldsRead 0.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, f.gcount())));
    r.found = true;
    r.parse = parsePrefs(bytes);
    return r;
}

WindowPos placeOnScreens(WindowPos saved, int w, int h, std::span<const ScreenRect> screens,
                         std::size_t primary)
{
    if (screens.empty())
        return saved;
    // long long keeps left + width from overflowing int. A width or height below 1 is treated as
    // 1, so the window still covers at least one point.
    const long long l = saved.left, t = saved.top;
    const long long r = l + std::max(w, 1), b = t + std::max(h, 1);
    for (const ScreenRect& s : screens) {
        // Screens with no area can hold nothing and are skipped.
        if (s.w <= 0 || s.h <= 0)
            continue;
        const long long sl = s.x, st = s.y, sr = sl + s.w, sb = st + s.h;
        // Rectangles overlap only when they share area. A window at left 1920 on a screen spanning
        // 0 to 1920 only touches it and does not count.
        if (l < sr && r > sl && t < sb && b > st)
            return saved;
    }
    // An out-of-range primary index falls back to screen 0.
    const ScreenRect& p = screens[primary < screens.size() ? primary : 0];
    WindowPos out;
    // A 800x600 window on a 1920x1080 screen at 0,0 gets 560,240. A window larger than the screen
    // gets offset 0, putting its top-left at the screen's corner.
    out.left = p.x + std::max(0, (p.w - w) / 2);
    out.top = p.y + std::max(0, (p.h - h) / 2);
    return out;
}

}  // namespace tb
