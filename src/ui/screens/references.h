#pragma once

#include <QString>

#include <array>
#include <optional>

namespace dilizi {

// The reference document installed beside the program.
inline const QString PDF_FILENAME = QStringLiteral("kadimsoz_etimoloji_sozlukleri.pdf");

struct ReferenceLink {
  const char* address;
  int margin;  // above and below its label on the references screen
};

// Two online etymological dictionaries of Turkish.
inline constexpr std::array<ReferenceLink, 2> REFERENCE_LINKS = {{
    {"https://www.nisanyansozluk.com", 10},
    {"https://www.etimolojiturkce.com", 5},
}};

// `name` in the folder of the program's own file, symbolic links resolved.
QString resource_path(const QString& name);

// Copies `source` over `target` without ever leaving the target half
// written: the bytes go to a new file beside the target, which replaces it
// only once every byte is known to be on the disk; on any failure the old
// target is left as it was and the new file is removed. Links in `target`
// are followed, and ".." climbs, as the system does when it opens the path.
// A source or a target that is not a regular file, a loop of links, a target
// that is the source itself or that may not be written, and a folder that
// may not be written are refused before anything is written. Returns nothing
// on success, else the reason in one line of Turkish that names the path
// concerned and, where the system refused, ends with its own words in
// brackets.
std::optional<QString> save_copy(const QString& source, const QString& target);

}  // namespace dilizi
