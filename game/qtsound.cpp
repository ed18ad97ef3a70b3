/*
 * Plays sounds through a backend that a separately loaded library creates. Both prepare and play
 * go through backend(), which does the loading on the first call; without a backend they do
 * nothing.
 */
#include "game/qtsound.h"

#include <QDir>

#include <cstdio>

namespace game {

QtSound::QtSound(const std::filesystem::path& programFolder)
    : moduleFolders_ { programFolder, (programFolder / KNABBEL_SOUND_MODULE_FROM_PROGRAM).lexically_normal() }
{
}

// The backend goes before the module that holds its code; the module itself
// stays loaded until the program ends, as QLibrary leaves it.
QtSound::~QtSound() { backend_.reset(); }

SoundBackend* QtSound::backend()
{
    if (!loadTried_) {
        // Set before the search, so a failed one is neither repeated nor reported again at the
        // next sound.
        loadTried_ = true;
        for (const std::filesystem::path& folder : moduleFolders_) {
            auto module = std::make_unique<QLibrary>(
                QDir(QString::fromStdString(folder.string())).filePath(QStringLiteral("knabbelsound")));
            // Resolving loads the library as well; a null result covers both a missing file and a
            // missing entry point, and the next folder gets its turn.
            if (auto create = reinterpret_cast<CreateSoundBackend>(module->resolve(kCreateSoundBackend))) {
                create(backend_);
                module_ = std::move(module);
                break;
            }
        }
        if (!module_)
            std::fprintf(stderr, "Knabbel: Das Tonmodul knabbelsound fehlt in „%s“ und „%s“, das Spiel bleibt stumm.\n",
                moduleFolders_[0].string().c_str(), moduleFolders_[1].string().c_str());
    }
    return backend_.get();
}

void QtSound::prepare(const std::filesystem::path& file)
{
    if (SoundBackend* sound = backend())
        sound->prepare(file);
}

void QtSound::play(const std::filesystem::path& file)
{
    if (SoundBackend* sound = backend())
        sound->play(file);
}

} // namespace game
