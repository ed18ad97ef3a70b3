// The one place that speaks to a Wayland compositor itself, not through Qt:
// Qt 6.4 tells no program whether the compositor draws window frames.
#include "common/qt/waylandwindows.h"

#ifdef KNABBEL_WAYLAND_CLIENT
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#endif

namespace wayland {

#ifdef KNABBEL_WAYLAND_CLIENT
namespace {

void noteGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(data) = true;
}

void noteGlobalRemoved(void*, wl_registry*, std::uint32_t) { }

} // namespace

Frames framesOfCompositor()
{
    // A connection of its own, made after Qt's: a socket handed to the
    // program (WAYLAND_SOCKET) is Qt's, and Qt has taken it by now.
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return Frames::Own;
    bool decorations = false;
    static const wl_registry_listener listener { noteGlobal, noteGlobalRemoved };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &decorations);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered && decorations ? Frames::Compositor : Frames::Own;
}

#else

Frames framesOfCompositor() { return Frames::Own; }

#endif

} // namespace wayland
