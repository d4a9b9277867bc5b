#pragma once

#include <QString>

namespace quor {

// The developer command's file: the page text, every line followed by CR LF, in
// Windows-1251 (the ANSI code page of a Russian-language system; characters it lacks
// become "?"). Returns an empty text on success, the reason of the failure otherwise.
QString writeHtmlCodeFile(const QString &path, const QString &pageText);

} // namespace quor
