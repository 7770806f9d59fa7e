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
// written: the bytes go to a temporary file beside the target, which
// replaces it only once everything is written. Links in `target` are
// followed as the system follows them. A source or a target that is not a
// regular file, a loop of links, or a target that is the source itself is
// refused before anything is opened for writing. A file that may be written
// in a folder that may not is written in place. Returns nothing on success,
// else the reason in one line, naming the path concerned.
std::optional<QString> save_copy(const QString& source, const QString& target);

}  // namespace dilizi
