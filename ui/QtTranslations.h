#pragma once

namespace quor {

// Qt's own texts — the context menus of text boxes and lists («Копировать», «Выделить
// всё»), the file dialog, the buttons of message boxes, the web view's menu — in Russian,
// like every text of the program and whatever the user's locale: the catalogues "qt_ru"
// (qtbase and qtmultimedia) and "qtwebengine_ru" from Qt's translations folder
// (QLibraryInfo::TranslationsPath; Debian's package qt6-translations-l10n). Installed
// once per application object; a catalogue that is missing leaves its texts in English
// and says so on standard error. Returns whether the base catalogue was installed.
bool installRussianQtTranslations();

} // namespace quor
