// SPDX-FileCopyrightText: 2026 DİLİZİ developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// For the tests alone: the way of the safe copy on file systems that have
// no unnamed files, taken on one that has them.

namespace dilizi {

// While `refused` is true, save_copy writes its new file under a hidden name
// from the start, as it must on FAT and on some FUSE and network file
// systems, where the system refuses unnamed files.
void refuse_unnamed_files(bool refused);

}  // namespace dilizi
