#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The data folder of the game and the editor and the names looked up in it.
namespace datafolder {

// The folder "data" beside the program.
std::filesystem::path beside(const std::filesystem::path& programFolder);

// The read-only data of an installed program, relative to its own folder
// (<prefix>/bin gives <prefix>/share/knabbel/data), so any prefix works.
std::filesystem::path shippedFrom(const std::filesystem::path& programFolder);

// A name from a level file or a list is a bare file name: no folder part,
// no drive, not "." or "..", no NUL. Anything else must not reach a file
// outside the data folder.
bool isBareName(std::string_view name);

// The regular file of that name in the folder: the exact name first, else one whose
// name differs only in ASCII letter case (the first in name order, so the
// choice is stable). nullopt when the name is not bare, longer than any file
// system allows, or nothing matches.
std::optional<std::filesystem::path> find(const std::filesystem::path& folder, std::string_view name);

// Bare names of the regular files in the folder whose extension matches
// (".bmp", ".lvl"; letter case ignored), sorted by name. Empty when the
// folder cannot be listed.
std::vector<std::string> listFiles(const std::filesystem::path& folder, std::string_view extension);

// What a program knows of where its data may be: its own folder and, for
// when it is installed, the user's own data folder (empty when there is none).
struct Places {
    // From the program's folder alone, so code that knows only that still works.
    Places(std::filesystem::path programFolder, std::filesystem::path userFolder = {})
        : program(std::move(programFolder))
        , user(std::move(userFolder))
    {
    }
    std::filesystem::path program;
    std::filesystem::path user;
};

// One data folder made of layers: the user's own folder, read first and the
// only one written, over the shipped one, which is never changed. A portable
// copy has a single layer that is both.
class DataFolder {
public:
    // One folder, read and written.
    explicit DataFolder(std::filesystem::path folder = {});
    DataFolder(std::filesystem::path own, std::filesystem::path shipped);
    // Any layers, the first read first and written; at least one.
    explicit DataFolder(std::vector<std::filesystem::path> layers);

    // Where a save goes.
    const std::filesystem::path& own() const { return layers_.front(); }
    // The folder that must be there to start; a message about the data folder names it.
    const std::filesystem::path& shipped() const { return layers_.back(); }
    // Read in this order.
    const std::vector<std::filesystem::path>& layers() const { return layers_; }
    // own(), made first if it is missing; the user's folder comes into being
    // with the first save and not before.
    std::filesystem::path ownForWriting() const;

    friend bool operator==(const DataFolder&, const DataFolder&) = default;

private:
    std::vector<std::filesystem::path> layers_;
};

// The folder "data" beside the program wins (a build tree, a portable copy).
// Otherwise, when the shipped folder of an installed program is there, the
// user's own folder over it; failing both, the folder beside the program, so
// the message about a missing folder names what a portable copy lacks.
DataFolder locate(const Places& places);

// The file of that name in the first layer that has one (see find above).
std::optional<std::filesystem::path> find(const DataFolder& folder, std::string_view name);

// The names of all layers, each once: a name the user's folder answers for
// shows the user's file and hides the shipped one. Sorted by name.
std::vector<std::string> listFiles(const DataFolder& folder, std::string_view extension);

} // namespace datafolder
