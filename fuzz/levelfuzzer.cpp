#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "fuzz/findings.h"
#include "fuzz/levelcheck.h"

// libFuzzer hands every input to one entry point that keeps nothing between
// calls, so the check and the empty program folder it runs the programs in
// live for the whole process.
namespace {

robustness::LevelCheck& check()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path path
            = std::filesystem::temp_directory_path() / ("knabbel-fuzz-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(path);
        return path;
    }();
    static robustness::LevelCheck levelCheck(folder);
    return levelCheck;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    return robustness::abortOnFindings(check().run(bytes));
}
