#pragma once

#include <algorithm>
#include <system_error>

#include "editor/atomicfilesaver.h"

// The editor's saver on a disk that takes only so many bytes of the new file:
// the write that would pass that limit stores what fits and fails as a full
// disk fails.
class FillingDiskSaver : public editor::AtomicFileSaver {
public:
    explicit FillingDiskSaver(std::size_t room)
        : room_(room)
    {
    }

protected:
    std::error_code writeAll(std::FILE* file, std::string_view bytes) override
    {
        if (const std::error_code error = AtomicFileSaver::writeAll(file, bytes.substr(0, room_)))
            return error;
        if (bytes.size() > room_)
            return std::make_error_code(std::errc::no_space_on_device);
        return {};
    }

private:
    std::size_t room_;
};
