// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Saving a copy of a file where the user chose, without ever losing what
// was there: plain file work on the system's calls, with no window in it.

#include <QString>

#include <optional>

namespace dilizi {

// Copies `source` over `target` without ever leaving the target half
// written: the bytes go to a new file beside the target, which replaces it
// only once every byte is known to be on the disk; on any failure the old
// target is left as it was and the new file is removed. Links in `target`
// are followed, and ".." climbs, as the system does when it opens the path.
// A source or a target that is not a regular file, a loop of links, a target
// that is the source itself or that may not be written, and a folder that
// may not be written are refused before anything is written. A save that a
// signal ends half way, a logout or a kill -9 too, leaves no file behind:
// the new file has no name until it is whole. Only on a file system without
// such unnamed files (FAT, some FUSE and network ones) can a kill -9 leave
// it, under a hidden name beside the target. Returns nothing on success,
// else the reason in one line of Turkish: the path concerned and one reason
// in the game's words, which call a folder "klasör" throughout.
std::optional<QString> save_copy(const QString& source, const QString& target);

}  // namespace dilizi
