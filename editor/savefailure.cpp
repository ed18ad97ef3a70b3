#include "savefailure.h"

#include <cerrno>

namespace editor {
namespace {

std::string reasonOf(std::error_code error)
{
    // The error as a portable errno value, whichever category the saver used.
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() != std::generic_category())
        return "Das System meldet einen unbekannten Fehler.";
    switch (condition.value()) {
    case EACCES:
    case EPERM:
        return "Für den Ordner oder die Datei fehlen die Schreibrechte.";
    case EROFS:
        return "Der Datenträger ist schreibgeschützt.";
    case ENOSPC:
        return "Der Datenträger ist voll.";
    case EDQUOT:
        return "Der zugeteilte Speicherplatz auf dem Datenträger ist aufgebraucht.";
    case ENAMETOOLONG:
        return "Der Name ist zu lang.";
    case EISDIR:
        return "Unter diesem Namen gibt es schon einen Ordner.";
    case ENOENT:
    case ENOTDIR:
        return "Den Ordner gibt es nicht.";
    case EILSEQ:
    case EINVAL:
        return "Der Datenträger nimmt ein Zeichen des Namens nicht an.";
    case EIO:
        return "Der Datenträger meldet einen Schreibfehler.";
    case EMFILE:
    case ENFILE:
        return "Es sind zu viele Dateien geöffnet.";
    case EBUSY:
    case ETXTBSY:
        return "Die Datei ist gerade in Gebrauch.";
    case ELOOP:
        return "Der Name führt über zu viele Verweise.";
    default:
        return "Das System meldet den Fehler Nummer " + std::to_string(condition.value()) + ".";
    }
}

} // namespace

std::string saveFailureText(std::string_view name, const std::filesystem::path& folder, std::error_code error)
{
    return "Die Leveldatei " + std::string(name) + " konnte nicht gespeichert werden.\nOrdner: " + folder.string()
        + "\nGrund: " + reasonOf(error);
}

} // namespace editor
