/*
 * Turns the art sources into finished files in two steps. buildAll parses the text sources,
 * renders the pictures, synthesizes the sounds and keeps the encoded results in memory as relative
 * paths with their bytes. writeAll then compares them with what is on disk and writes those that
 * differ. buildAll writes nothing itself, so a mistake in a source ends the run with the earlier
 * outputs still in place.
 */
#include "art/gen/generator.h"

#include "art/gen/imagefiles.h"
#include "art/gen/picturesource.h"
#include "art/gen/pngfile.h"
#include "art/gen/sourceerror.h"
#include "art/gen/tonesource.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

namespace art {

namespace {

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SourceError(file, 0, "cannot be read");
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// A missing folder gives an empty list, and the caller decides whether that is a mistake.
// Directory iteration has no specified order, so the list is sorted to keep results the same from
// run to run.
std::vector<std::filesystem::path> sourcesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".txt")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string lowerExtension(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    // tolower takes values in the range of unsigned char, and a plain char may be negative.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Output paths come from the sources; keep them inside the project.
std::filesystem::path checkedOutput(const std::filesystem::path& source, const std::string& output)
{
    // Normalizing first brings upward steps to the front: a/../../b.bmp becomes ../b.bmp and is
    // refused, while data/../b.bmp becomes b.bmp and passes.
    const std::filesystem::path relative = std::filesystem::path(output).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
        throw SourceError(source, 0, "\"" + output + "\" is not a path inside the project");
    return relative;
}

} // namespace

std::vector<OutputFile> buildAll(const std::filesystem::path& artFolder)
{
    // Every picture is parsed before the first is rendered, because a base may name a picture that
    // sorts later. The map also fixes the output order by name.
    std::map<std::string, PictureSource> pictures;
    for (const auto& file : sourcesIn(artFolder / "pictures")) {
        PictureSource source = parsePicture(readText(file), file);
        pictures.emplace(source.name, std::move(source));
    }
    if (pictures.empty())
        throw SourceError(artFolder / "pictures", 0, "holds no picture sources");

    std::vector<OutputFile> files;
    for (const auto& [name, source] : pictures) {
        // A picture without a write line serves only as a base for others; it is rendered when one
        // of them needs it.
        if (source.outputs.empty())
            continue;
        const Image image = render(source, pictures);
        for (const std::string& output : source.outputs) {
            const std::filesystem::path relative = checkedOutput(source.file, output);
            const std::string extension = lowerExtension(relative);
            if (extension == ".png") {
                // An application icon: one file for each size, in a folder named after it.
                for (const int size : kIconSizes) {
                    // For example, icons/app.png at size 48 becomes icons/48x48/app.png.
                    const std::string sized = std::to_string(size) + "x" + std::to_string(size);
                    files.push_back(
                        { relative.parent_path() / sized / relative.filename(), pngBytes(scaledNearest(image, size)) });
                }
                continue;
            }
            // Stays empty when the chosen format cannot hold this picture; the reason depends on
            // the extension, so the message is picked below.
            std::optional<std::string> bytes;
            if (extension == ".bmp")
                bytes = bmpBytes(image);
            else if (extension == ".ico")
                bytes = icoBytes(image);
            else
                throw SourceError(source.file, 0, "\"" + output + "\" is neither a .bmp, an .ico nor a .png file");
            if (!bytes)
                throw SourceError(source.file, 0,
                    extension == ".bmp" ? "a bitmap cannot hold transparent pixels; name a base picture"
                                        : "an icon holds at most 15 colours besides black");
            files.push_back({ relative, std::move(*bytes) });
        }
    }
    // Unlike the pictures, an empty or missing sounds folder is accepted and adds no files.
    for (const auto& file : sourcesIn(artFolder / "sounds")) {
        const ToneSource source = parseTones(readText(file), file);
        const std::string bytes = wavBytes(source.rate, synthesize(source));
        for (const std::string& output : source.outputs) {
            const std::filesystem::path relative = checkedOutput(file, output);
            if (lowerExtension(relative) != ".wav")
                throw SourceError(file, 0, "\"" + output + "\" is no .wav file");
            files.push_back({ relative, bytes });
        }
    }
    return files;
}

std::vector<std::filesystem::path> writeAll(const std::vector<OutputFile>& files, const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> written;
    for (const OutputFile& file : files) {
        const std::filesystem::path target = root / file.relative;
        {
            // A target that doesn't exist fails to open and so counts as changed. The inner block
            // closes the reader before the same path is opened again for writing.
            std::ifstream in(target, std::ios::binary);
            if (in && std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == file.bytes)
                continue;
        }
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        if (!out)
            throw std::runtime_error(target.string() + ": cannot be written");
        written.push_back(file.relative);
    }
    return written;
}

} // namespace art
