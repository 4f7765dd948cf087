// Replay driver for builds without libFuzzer: runs each corpus file, and a
// fixed set of mutations of it, through the fuzz target.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

void runWithMutations(const std::vector<uint8_t>& input)
{
    // The unchanged input runs first, then up to 64 mutated copies.
    LLVMFuzzerTestOneInput(input.data(), input.size());
    // The seed is fixed and restarts for each input, so a given file always gets the same
    // mutations; next is an xorshift step with shifts 13, 17 and 5.
    uint32_t seed = 2463534242u;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    for (int round = 0; round < 64 && !input.empty(); ++round) {
        std::vector<uint8_t> m = input;
        // Each round applies 1 to 4 edits to a fresh copy of the input; a truncation to zero
        // length ends that round's edits early.
        const int edits = 1 + int(next() % 4);
        for (int e = 0; e < edits && !m.empty(); ++e) {
            const std::size_t at = next() % m.size();
            switch (next() % 4) {
            case 0: m[at] = uint8_t(next()); break;                    // replace
            // Truncating at position 0 leaves an empty input, which the target still receives.
            case 1: m.resize(at); break;                                // truncate
            case 2: m.insert(m.begin() + long(at), uint8_t(next())); break; // insert
            default: m[at] ^= 0x80; break;                              // flip the status bit
            }
        }
        LLVMFuzzerTestOneInput(m.data(), m.size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    int files = 0;
    for (int a = 1; a < argc; ++a) {
        std::vector<std::filesystem::path> paths;
        if (std::filesystem::is_directory(argv[a])) {
            // Only regular files directly inside a directory are read; subdirectories are not
            // entered.
            for (const auto& entry : std::filesystem::directory_iterator(argv[a]))
                if (entry.is_regular_file())
                    paths.push_back(entry.path());
        } else {
            paths.emplace_back(argv[a]);
        }
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", path.c_str());
                // One unreadable file stops the whole replay with a failure status.
                return 1;
            }
            const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            runWithMutations(data);
            ++files;
        }
    }
    std::printf("replayed %d inputs\n", files);
    // Finding no inputs at all is also a failure.
    return files > 0 ? 0 : 1;
}
