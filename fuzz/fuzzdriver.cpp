// A plain main for a fuzz target, in place of libFuzzer's: it runs the
// target once on each input and stops at the first broken invariant, as a
// fuzzing run would keep that input. The normal build links every target
// with it, and CTest runs it over the target's seeds, so that a change that
// breaks a target, or an invariant its seeds reach, fails there and not in
// the next fuzzing session.
//
// Usage: fuzz_<name> [FILE|FOLDER]...
//   Each FILE is one input; a FOLDER gives each regular file in it, in name
//   order. Without arguments, the target's seeds (fuzz/corpus/<name>).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

// The inputs a path names: itself, or the regular files in it.
bool collect(const fs::path& path, std::vector<fs::path>* inputs)
{
    std::error_code error;
    if (fs::is_directory(path, error)) {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
            if (entry.is_regular_file(error))
                files.push_back(entry.path());
        }
        if (error) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.message().c_str());
            return false;
        }
        std::sort(files.begin(), files.end());
        inputs->insert(inputs->end(), files.begin(), files.end());
        return true;
    }
    if (!fs::is_regular_file(path, error)) {
        std::fprintf(stderr, "%s: not a file or folder\n", path.c_str());
        return false;
    }
    inputs->push_back(path);
    return true;
}

// The input in a buffer of its own, exactly as long as the file, as the
// fuzzer hands it over.
bool runOne(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return false;
    }
    const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "Running %s (%zu bytes)\n", path.c_str(), data.size());
    LLVMFuzzerTestOneInput(data.data(), data.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    bool ok = true;
    if (argc <= 1) {
        ok = collect(fs::path(VANTREL_FUZZ_CORPUS), &inputs);
    } else {
        for (int i = 1; i < argc; ++i)
            ok = collect(fs::path(argv[i]), &inputs) && ok;
    }
    if (!ok)
        return 2;
    if (inputs.empty()) {
        std::fprintf(stderr, "No inputs\n");
        return 2;
    }
    for (const fs::path& path : inputs) {
        if (!runOne(path))
            return 2;
    }
    std::fprintf(stderr, "Ran %zu inputs\n", inputs.size());
    return 0;
}
