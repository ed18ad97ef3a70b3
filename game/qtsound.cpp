#include "qtsound.h"

#include <QDir>

namespace game {

QtSound::QtSound(const std::filesystem::path& programFolder)
    : module_(QDir(QString::fromStdString(programFolder.string())).filePath(QStringLiteral("knabbelsound")))
{
}

// The backend goes before the module that holds its code; the module itself
// stays loaded until the program ends, as QLibrary leaves it.
QtSound::~QtSound() { backend_.reset(); }

SoundBackend* QtSound::backend()
{
    if (!loadTried_) {
        loadTried_ = true;
        if (auto create = reinterpret_cast<CreateSoundBackend>(module_.resolve(kCreateSoundBackend)))
            create(backend_);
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
