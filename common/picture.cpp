/*
 * Turns a name into a path through datafolder::find and the path into a picture through the
 * loader. LoadPictures remembers both steps: load fills byName_ by way of loadAgain, which leaves
 * that map alone, so load keeps giving its first answer.
 */
#include "common/picture.h"

#include "common/datafolder.h"

PicturePtr loadFromFolder(PictureLoader& loader, const datafolder::DataFolder& folder, std::string_view name)
{
    const std::optional<std::filesystem::path> file = datafolder::find(folder, name);
    return file ? loader.load(*file) : nullptr;
}

LoadPictures::LoadPictures(PictureLoader& loader, datafolder::DataFolder folder)
    : loader_(loader)
    , folder_(std::move(folder))
{
}

PicturePtr LoadPictures::load(std::string_view name)
{
    // A nullptr is remembered too, so a missing name is searched for once.
    if (const auto known = byName_.find(name); known != byName_.end())
        return known->second;
    PicturePtr picture = loadAgain(name);
    byName_.emplace(std::string(name), picture);
    return picture;
}

PicturePtr LoadPictures::loadAgain(std::string_view name)
{
    const std::optional<std::filesystem::path> file = datafolder::find(folder_, name);
    return file ? decode(*file) : nullptr;
}

PicturePtr LoadPictures::decode(const std::filesystem::path& file)
{
    std::error_code sizeError;
    std::error_code timeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    const std::filesystem::file_time_type changed = std::filesystem::last_write_time(file, timeError);
    // Without size and time the file cannot be told apart from a changed one.
    if (sizeError || timeError)
        return loader_.load(file);
    // A changed size or time makes a new key, so the file is decoded anew and the older entry
    // stays.
    auto [entry, isNew] = byFile_.try_emplace(FileKey { file, size, changed });
    if (isNew)
        entry->second = loader_.load(file);
    return entry->second;
}
