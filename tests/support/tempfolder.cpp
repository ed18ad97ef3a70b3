/*
 * Gives a test its own folder on disk and small helpers to fill it and read it back.
 */
#include "tests/support/tempfolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

TempFolder::TempFolder()
{
    std::random_device entropy;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "knabbel-";
    // Outside a running test there is no test info, and the name is just the prefix and the
    // number.
    if (info)
        name += std::string(info->name()) + "-";
    name += std::to_string(entropy());
    // A parameterized test is named like "Loads/0"; the slash would nest two folders, and the
    // destructor would remove only the inner one.
    for (char& c : name)
        if (c == '/')
            c = '_';
    path_ = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder()
{
    // With an error code a failed removal is ignored instead of thrown out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(std::string_view name, std::string_view bytes) const
{
    const std::filesystem::path file = path_ / std::string(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string readFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}
