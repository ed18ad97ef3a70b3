/*
 * Turns the error code of a failed save into the message for the user. reasonOf looks for a
 * sentence in a table of portable conditions and otherwise falls back to a general sentence or the
 * bare error number.
 */
#include "editor/savefailure.h"

#include <array>
#include <utility>

namespace editor {
namespace {

std::string reasonOf(std::error_code error)
{
    using std::errc;
    // The first match wins. The size must equal the number of entries: a longer list does not
    // compile, a shorter one is filled up with null texts.
    static constexpr std::array<std::pair<errc, const char*>, 17> kReasons { {
        { errc::permission_denied, "Für den Ordner oder die Datei fehlen die Schreibrechte." },
        { errc::operation_not_permitted, "Für den Ordner oder die Datei fehlen die Schreibrechte." },
        { errc::read_only_file_system, "Der Datenträger ist schreibgeschützt." },
        { errc::no_space_on_device, "Der Datenträger ist voll." },
        { errc::filename_too_long, "Der Name ist zu lang." },
        { errc::is_a_directory, "Unter diesem Namen gibt es schon einen Ordner." },
        { errc::no_such_file_or_directory, "Den Ordner gibt es nicht." },
        { errc::not_a_directory, "Den Ordner gibt es nicht." },
        { errc::illegal_byte_sequence, "Der Datenträger nimmt ein Zeichen des Namens nicht an." },
        { errc::invalid_argument, "Der Datenträger nimmt ein Zeichen des Namens nicht an." },
        { errc::io_error, "Der Datenträger meldet einen Schreibfehler." },
        { errc::too_many_files_open, "Es sind zu viele Dateien geöffnet." },
        { errc::too_many_files_open_in_system, "Es sind zu viele Dateien geöffnet." },
        { errc::device_or_resource_busy, "Die Datei ist gerade in Gebrauch." },
        { errc::text_file_busy, "Die Datei ist gerade in Gebrauch." },
        { errc::too_many_symbolic_link_levels, "Der Name führt über zu viele Verweise." },
        { errc::file_exists, "Für die neue Datei ließ sich kein freier Name finden." },
    } };
    // Compared as portable conditions, whichever category the saver used.
    for (const auto& [condition, reason] : kReasons)
        if (error == condition)
            return reason;
    // A code that its category cannot map to a generic condition keeps that category here, and the
    // text then leaves its number out.
    if (error.default_error_condition().category() != std::generic_category())
        return "Das System meldet einen unbekannten Fehler.";
    // Reached by generic errors the table lacks: errc::timed_out, for one, is reported by its
    // value, 110 on Linux.
    return "Das System meldet den Fehler Nummer " + std::to_string(error.value()) + ".";
}

} // namespace

// Expects a real failure: a zero code matches no entry and would be reported as error number 0.
// The text has three lines, so a full disk ends it with "Grund: Der Datenträger ist voll."
std::string saveFailureText(std::string_view name, const std::filesystem::path& folder, std::error_code error)
{
    return "Die Leveldatei " + std::string(name) + " konnte nicht gespeichert werden.\nOrdner: " + folder.string()
        + "\nGrund: " + reasonOf(error);
}

} // namespace editor
