#pragma once

#include <functional>
#include <string>

#include "Scripts/saving/SaveLoadFileSystem.h"

// The file store of one online account: its slot files carry the backend
// player id in front ("<id>_AutoSave_0.dat"), so several accounts on one
// device keep their saves apart; legacy files, paintings and the settings
// file keep their plain names. The id is read anew at every call, so a
// sign-in to another account switches files at once.
class SaveLoadAccountFileSystem : public SaveLoadFileSystem {
public:
    explicit SaveLoadAccountFileSystem(std::string folder = {}, GameAccess game = GameAccess::Facade(),
                                       std::function<std::string()> accountId = {});

    // Empty, or a plain name (letters, digits, "-", "_", at most 64): an id
    // that is neither could reach other accounts' files or other paths.
    static bool IsUsableAccountId(const std::string& id);

    // Deletes this account's current save of the slot; its backups stay.
    engine::Task<> DeleteSaveInSlot(int slot) override;

protected:
    std::string FilePrefix() const override;

private:
    std::function<std::string()> _accountId;
};
