#pragma once

#include <QString>

namespace quor {

// The Save command as the cycle sees it (the window implements it: the notebook's
// "Сохранить изменения" button is enabled exactly while there are unsaved changes).
class SettingsSaver {
public:
    virtual ~SettingsSaver() = default;
    virtual bool hasUnsavedChanges() const = 0;
    // Saves without asking anybody (no message box: a run may be unattended); the error
    // text, empty when the settings were saved.
    virtual QString save() = 0;
};

// For a bot without a settings notebook (headless): never anything to save.
class NoSettingsSaver : public SettingsSaver {
public:
    bool hasUnsavedChanges() const override { return false; }
    QString save() override { return {}; }
};

} // namespace quor
