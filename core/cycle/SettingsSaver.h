#pragma once

namespace quor {

// The Save command as the cycle sees it (the window implements it: the notebook's
// "Сохранить изменения" button is enabled exactly while there are unsaved changes).
class SettingsSaver {
public:
    virtual ~SettingsSaver() = default;
    virtual bool hasUnsavedChanges() const = 0;
    virtual void save() = 0;
};

// For a bot without a settings notebook (headless): never anything to save.
class NoSettingsSaver : public SettingsSaver {
public:
    bool hasUnsavedChanges() const override { return false; }
    void save() override { }
};

} // namespace quor
