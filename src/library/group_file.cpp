#include "library/group_file.h"

#include "library/group_store.h"

#include <optional>

namespace tb::groups {

namespace {

void putCount(std::vector<uint8_t>& out, int value)
{
    const auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
}

void putText(std::vector<uint8_t>& out, std::string_view whole)
{
    // The length must fit its byte: a longer text would garble every text after it.
    const std::string text = storedText(whole).value_or(cutUtf8(whole, kMaxTextBytes));
    out.push_back(static_cast<uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

class Reader {
public:
    Reader(std::span<const uint8_t> bytes, ByteOrder order) : bytes_(bytes), order_(order) {}

    std::optional<int> count()
    {
        if (bytes_.size() - pos_ < 2)
            return std::nullopt;
        const uint8_t a = bytes_[pos_], b = bytes_[pos_ + 1];
        pos_ += 2;
        const auto v = order_ == ByteOrder::Big ? uint16_t(a << 8 | b) : uint16_t(b << 8 | a);
        return static_cast<int16_t>(v);
    }

    std::optional<std::string> text()
    {
        if (pos_ >= bytes_.size())
            return std::nullopt;
        const std::size_t n = bytes_[pos_];
        if (bytes_.size() - pos_ - 1 < n)
            return std::nullopt;
        std::string_view raw(reinterpret_cast<const char*>(bytes_.data() + pos_ + 1), n);
        pos_ += 1 + n;
        return isValidUtf8(raw) ? std::string(raw) : latin1ToUtf8(raw);
    }

    bool atEnd() const { return pos_ == bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    std::span<const uint8_t> bytes_;
    ByteOrder order_;
    std::size_t pos_ = 0;
};

struct Parse {
    DecodedGroupFile file;
    bool plausible = true;   // no count promised more texts than bytes were left
    std::size_t texts = 0;
};

// Reads `n` texts into `into`; false when the file ended first.
bool readTexts(Reader& r, int n, std::vector<std::string>& into, Parse& p)
{
    if (n > 0 && static_cast<std::size_t>(n) > r.remaining())
        p.plausible = false;
    for (int i = 0; i < n; ++i) {
        auto t = r.text();
        if (!t)
            return false;
        into.push_back(std::move(*t));
        ++p.texts;
    }
    return true;
}

Parse parse(std::span<const uint8_t> bytes, ByteOrder order)
{
    Parse p;
    p.file.order = order;
    Reader r(bytes, order);
    const auto g = r.count();
    if (!g || !readTexts(r, *g, p.file.content.names, p))
        return p;
    // The count holds the last index: -1 for no entries.
    const auto u = r.count();
    if (!u || !readTexts(r, *u + 1, p.file.content.entries, p))
        return p;
    p.file.exact = r.atEnd();
    return p;
}

// Which reading of a damaged file to keep: the one whose counts fit the file,
// then the one that read more, then big-endian.
bool better(const Parse& a, const Parse& b)
{
    if (a.file.exact != b.file.exact)
        return a.file.exact;
    if (a.plausible != b.plausible)
        return a.plausible;
    return a.texts > b.texts;
}

} // namespace

bool isValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i < len)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (d & 0x3F);
        }
        // Over-long forms, surrogates and code points past U+10FFFF are not UTF-8.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

std::string latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::optional<std::string> storedText(std::string_view utf8)
{
    if (utf8.size() <= kMaxTextBytes)
        return std::string(utf8);
    // UTF-8 is at least as long as Latin-1, so a text that fits at all fits
    // in Latin-1; every character must be one of Latin-1's.
    std::string latin1;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            latin1 += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            latin1 += static_cast<char>((c & 0x03) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            return std::nullopt;
        }
        if (latin1.size() > kMaxTextBytes)
            return std::nullopt;
    }
    // Bytes that happen to be UTF-8 would read back as another text.
    if (isValidUtf8(latin1))
        return std::nullopt;
    return latin1;
}

std::vector<uint8_t> encodeGroupFile(const GroupFileContent& content)
{
    if (content.names.size() > kMaxGroups || content.entries.size() > kMaxEntries)
        return {};
    std::vector<uint8_t> out;
    putCount(out, static_cast<int>(content.names.size()));
    for (const std::string& n : content.names)
        putText(out, n);
    putCount(out, static_cast<int>(content.entries.size()) - 1);
    for (const std::string& e : content.entries)
        putText(out, fitEntry(e));
    return out;
}

DecodedGroupFile decodeGroupFile(std::span<const uint8_t> bytes)
{
    Parse big = parse(bytes, ByteOrder::Big);
    if (big.file.exact)
        return std::move(big.file);
    Parse little = parse(bytes, ByteOrder::Little);
    return better(little, big) ? std::move(little.file) : std::move(big.file);
}

} // namespace tb::groups
