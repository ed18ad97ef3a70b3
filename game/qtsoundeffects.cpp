// The sound module: Qt Multimedia behind the game's SoundBackend.
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

#include <map>
#include <memory>

#include "qtsound.h"

namespace game {
namespace {

// Keeps one QSoundEffect per file path, made on the first prepare or play and reused after, so a
// prepared file has its source set before its first blip.
class SoundEffects : public SoundBackend {
public:
    void prepare(const std::filesystem::path& file) override { effectFor(file); }
    void play(const std::filesystem::path& file) override { effectFor(file).play(); }

private:
    QSoundEffect& effectFor(const std::filesystem::path& file)
    {
        // A path not seen before gets a null entry here, which the check below fills.
        std::unique_ptr<QSoundEffect>& effect = effects_[file];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(QFile::decodeName(file.string().c_str())));
        }
        return *effect;
    }

    // Entries are never removed, so each effect lives as long as the backend.
    std::map<std::filesystem::path, std::unique_ptr<QSoundEffect>> effects_;
};

} // namespace
} // namespace game

// C linkage keeps the symbol unmangled, so it can be looked up by name.
extern "C" Q_DECL_EXPORT void knabbel_create_sound_backend(std::unique_ptr<game::SoundBackend>& into)
{
    into = std::make_unique<game::SoundEffects>();
}
