#include "picture.h"

#include "datafolder.h"

PicturePtr loadFromFolder(PictureLoader& loader, const datafolder::DataFolder& folder, std::string_view name)
{
    const std::optional<std::filesystem::path> file = datafolder::find(folder, name);
    return file ? loader.load(*file) : nullptr;
}
