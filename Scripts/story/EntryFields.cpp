/*
 * Reads a dialogue entry's importance flag; an entry without the field counts as unimportant.
 */
#include "Scripts/story/EntryFields.h"

#include "Engine/Dialogue/DialogueEntry.h"
#include "Scripts/Constants.h"

bool EntryFields::IsImportant(const engine::DialogueEntry& entry) {
    const engine::DialogueValue* value = entry.Fields.Find(Constants::EntryFieldNames::Important);
    return value && value->AsBool();
}
