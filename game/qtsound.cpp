#include "qtsound.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace game {

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

QSoundEffect& QtSound::effectFor(const std::filesystem::path& file)
{
    std::unique_ptr<QSoundEffect>& effect = effects_[file];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(QFile::decodeName(file.string().c_str())));
    }
    return *effect;
}

void QtSound::prepare(const std::filesystem::path& file) { effectFor(file); }

void QtSound::play(const std::filesystem::path& file) { effectFor(file).play(); }

}  // namespace game
