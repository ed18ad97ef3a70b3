#include "qtfilesaver.h"

#include <QFile>
#include <QSaveFile>

namespace editor {

bool QtFileSaver::save(const std::filesystem::path& file, std::string_view bytes)
{
    QSaveFile target(QFile::decodeName(file.string().c_str()));
    return writeAtomically(target, bytes);
}

bool writeAtomically(QSaveFile& file, std::string_view bytes)
{
    // Writing straight into the target would empty it before the new bytes are safe.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    // The bytes may wait in the file's buffer; a full disk only shows when
    // they go out, and commit would still rename the empty file over the old one.
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace editor
