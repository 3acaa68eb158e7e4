/*
 * Shows the diary window for one painting and lets the player leave it. Open instantiates the
 * template and fills it from the inventory, and Start then takes over input and plays the opening
 * animation. Sprites load asynchronously, and their callbacks start the reveal and the typed text.
 * Input actions and button messages both end in OnInteract or OnEscape, which first finish a
 * running animation and only then act. Close hands control back to the caller or the player and
 * may lead on to the painting's reveal.
 */
#include "Scripts/story/DiaryUI.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Dialogue/DialogueManager.h"
#include "Engine/Dialogue/TextTable.h"
#include "Engine/Input/InputActionContext.h"
#include "Engine/Input/InputActionHandler.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/UI/UIImage.h"
#include "Engine/UI/UIText.h"
#include "Scripts/Constants.h"
#include "Scripts/Painting/PaintingReference.h"
#include "Scripts/Painting/PaintingReveal.h"
#include "Scripts/Utils/TextEffect.h"
#include "Scripts/Utils/Timer.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemStatics.h"
#include "Scripts/shell/PlayerController.h"

TEATIME_COMPONENT(DiaryUI);

namespace {

constexpr const char* UnknownChild = "Unknown";
constexpr const char* TransitionChild = "Transition";

// Empty when the table cannot be loaded, in which case FillData shows the keys themselves. Without
// a dialogue manager the table keeps its own current language.
std::optional<engine::TextTable> PaintingTexts() {
    auto table = engine::DialogueManager::LoadTextTable(PaintingReference::TextsAddress);
    if (table) {
        if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) {
            table->SetCurrentLanguage(manager->System().Localization().Language());
        }
    }
    return table;
}

// Finds a named object next to the component, under the same parent. Null if the component, its
// parent or the name is missing, so callers can pass an unset reference.
engine::Transform* Sibling(engine::Component* component, const char* name) {
    engine::Transform* parent = component ? component->GetTransform().Parent() : nullptr;
    return parent ? parent->Find(name) : nullptr;
}

}  // namespace

void DiaryUI::Reflect(engine::TypeBuilder& type) {
    type.Field("DiaryAnimator", &DiaryUI::DiaryAnimator)
        .Field("TitleImage", &DiaryUI::TitleImage)
        .Field("Title", &DiaryUI::Title)
        .Field("Desc", &DiaryUI::Desc)
        .Field("Images", &DiaryUI::Images)
        .Field("Texts", &DiaryUI::Texts)
        .Field("ActionButton", &DiaryUI::ActionButton)
        .Message("ButtonClick", &DiaryUI::ButtonClick)
        .Message("OnInteract", &DiaryUI::OnInteract)
        .Message("OnEscape", &DiaryUI::OnEscape);
}

void DiaryUI::Open(const std::string& painting, const std::string& currentReference, std::function<void()> onClose) {
    PlayerController* player = PlayerController::Instance();
    // Blocks the player before the window is made; the failure path below and Close each undo it.
    if (player) player->OnBlockingUIOpened(true);
    engine::GameObject* object = engine::AssetLoader::Current().InstantiateNow(TemplateAddress);
    auto* diary = object ? object->GetComponent<DiaryUI>() : nullptr;
    if (!diary) {
        engine::Log::Error(std::string("No diary could be shown: ") + TemplateAddress + " made no DiaryUI");
        // The template may have produced an object without a DiaryUI, which would otherwise stay
        // in the scene.
        if (object) engine::GameObject::Destroy(object);
        if (player) player->OnBlockingUIOpened(false);
        // The caller's follow-up still runs, so nothing waits for a diary that never came.
        if (onClose) {
            onClose();
        } else if (player) {
            player->DetachInput();
        }
        if (auto* manager = engine::DialogueManager::Instance()) manager->SendSequencerMessage("DiaryClosed");
        return;
    }
    // Must be set before FillData, which looks up the item, the texts and the definition by this
    // key.
    diary->_paintingKey = painting;
    diary->FillData(currentReference);
    diary->_onClose = std::move(onClose);
}

void DiaryUI::Start() {
    if (PlayerController* player = PlayerController::Instance()) {
        player->SetHandleInputActive(true);
        player->AttachInput(engine::InputActionHandler(this, &DiaryUI::HandleInput));
    }
    if (DiaryAnimator) DiaryAnimator->Play("Open");
}

// Fills the title part, then the four reference slots. A non-empty currentReference names the
// entry to present with an animation.
void DiaryUI::FillData(const std::string& currentReference) {
    engine::InventorySystem& inventory = engine::InventorySystem::Instance();
    engine::ItemPtr painting = ItemRecords::ItemOf(inventory, _paintingKey);
    // A painting that is not in the inventory, or has no such property, counts as not completed.
    _paintingCompleted = painting && painting->GetBool(Constants::ItemMutableNames::Completed).value_or(false);
    if (ActionButton) ActionButton->SetActive(!_paintingCompleted);
    std::optional<engine::TextTable> texts = PaintingTexts();
    auto text = [&texts](const std::string& key) { return texts ? texts->GetFieldText(key) : key; };
    if (Title) Title->SetText(text(_paintingKey));
    const engine::ItemCatalog* catalog = inventory.Catalog();
    const engine::ItemDefinition* definition = catalog ? catalog->FindDefinition(_paintingKey) : nullptr;
    if (!definition) {
        engine::Log::Error("The diary has no painting " + _paintingKey);
        // Returning here leaves _allReferencesCollected false, so interacting only shows the alert
        // and Escape remains the way out.
        return;
    }

    std::string description = text(_paintingKey + "_desc");
    engine::Ref<DiaryUI> self(this);
    // Only one part is animated per opening: the title when no reference is given, otherwise that
    // reference's slot.
    bool typed = currentReference.empty();
    engine::AssetLoader::Current()
        .LoadAsync<engine::Sprite>(ItemStatics::SpriteAddress(*definition))
        .OnCompleted([self, typed, description](std::shared_ptr<engine::Sprite> sprite) {
            // The load can finish after the diary is gone, so the reference is tested before any
            // member is touched.
            if (!self || !sprite || !self->TitleImage) return;
            self->TitleImage->SetSprite(std::move(sprite));
            self->TitleImage->GetGameObject().SetActive(true);
            if (!typed) {
                if (self->Desc) self->Desc->SetText(description);
                return;
            }
            self->Reveal(&self->TitleImage->GetTransform(), [self, description] {
                if (self && self->Desc) self->Type(*self->Desc, description);
            });
        });

    // Starts true and is lowered by each reference still missing. With three references of which
    // the second is not held, slot 1 shows its marker and the flag ends false.
    _allReferencesCollected = true;
    for (size_t slot = 0; slot < 4; ++slot) {
        // Slots count from 0 but the property names from 1, so slot 0 reads the prefix followed by
        // "1".
        std::string key = definition->StaticProperties()
                              .Text(Constants::ItemStaticNames::RefPrefix + std::to_string(slot + 1))
                              .value_or("");
        // A painting may have fewer than four references; an unused slot neither shows a marker
        // nor counts as missing.
        if (key.empty()) continue;
        const engine::ItemDefinition* reference = catalog->FindDefinition(key);
        if (reference && ItemRecords::CountOf(inventory, key) > 0) {
            // The current reference is excluded from the missing branch below, so it does not
            // lower the flag even if the inventory does not count it.
            FillEntry(slot, ItemStatics::SpriteAddress(*reference), text(key), key == currentReference);
        } else if (key != currentReference) {
            _allReferencesCollected = false;
            if (engine::Transform* unknown = slot < Images.size() ? Sibling(Images[slot].Get(), UnknownChild) : nullptr) {
                unknown->GetGameObject().SetActive(true);
            }
        }
    }
}

// Loads one reference's picture and shows its text with it, either at once or typed after the
// reveal. A slot without a text field still gets its picture.
void DiaryUI::FillEntry(size_t slot, const std::string& spriteAddress, const std::string& description, bool animated) {
    if (spriteAddress.empty() || slot >= Images.size()) return;
    engine::Ref<DiaryUI> self(this);
    engine::Ref<engine::UIImage> image = Images[slot];
    engine::Ref<engine::UIText> text = slot < Texts.size() ? Texts[slot] : engine::Ref<engine::UIText>();
    engine::AssetLoader::Current().LoadAsync<engine::Sprite>(spriteAddress).OnCompleted(
        [self, image, text, description, animated](std::shared_ptr<engine::Sprite> sprite) {
            if (!self || !image || !sprite) return;
            image->SetSprite(std::move(sprite));
            image->GetGameObject().SetActive(true);
            if (!animated) {
                if (text) text->SetText(description);
                return;
            }
            self->Reveal(&image->GetTransform(), [self, text, description] {
                if (self && text) self->Type(*text, description);
            });
        });
}

// The picture's cover plays its reveal; the text follows 1.6 s later on a
// timer of the window's own, so a closed diary is never written to.
void DiaryUI::Reveal(engine::Transform* beside, std::function<void()> then) {
    engine::Transform* parent = beside ? beside->Parent() : nullptr;
    engine::Transform* transition = parent ? parent->Find(TransitionChild) : nullptr;
    // The cover is optional: without it the text still follows after the same delay.
    if (transition) {
        transition->GetGameObject().SetActive(true);
        if (auto* animator = transition->GetGameObject().GetComponent<engine::Animator>()) {
            // Remembered so that AnimationsFinished can cut this reveal short.
            _revealAnimator = engine::Ref<engine::Animator>(animator);
            animator->Play(RevealState);
        }
    }
    Timer::Set(this, TextDelay)->OnEnd(std::move(then));
}

void DiaryUI::Type(engine::UIText& text, const std::string& value) {
    // The full text is set before the effect starts on it, and the effect component is added on
    // first use if the template has none.
    text.SetText(value);
    TextEffect* effect = text.GetGameObject().GetComponent<TextEffect>();
    if (!effect) effect = text.GetGameObject().AddComponent<TextEffect>();
    effect->StartAnimation();
    _animatedEffect = engine::Ref<TextEffect>(effect);
}

// Not a plain query: it ends the animation it finds running and answers false, so that press is
// used up. Typed text is checked before the picture's reveal, and one call ends only one of them.
bool DiaryUI::AnimationsFinished() {
    if (TextEffect* effect = _animatedEffect.Get(); effect && effect->IsPlaying()) {
        effect->Stop();
        return false;
    }
    engine::Animator* animator = _revealAnimator.Get();
    if (!animator) return true;
    engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (state.IsName(RevealState) && state.normalizedTime < 1) {
        // Jumps to the end of the state. At normalizedTime 0.4 this press completes the reveal,
        // and since the reference is then dropped, the next press gets true.
        animator->Play(RevealState, 0, 1);
        _revealAnimator.Reset();
        return false;
    }
    return true;
}

void DiaryUI::HandleInput(const engine::InputActionContext& context) {
    // An action reports several phases per press; reacting to the performed one alone keeps one
    // press to one step.
    if (!context.Performed()) return;
    if (context.actionName == "Click" || context.actionName == "Interact") {
        OnInteract();
    } else if (context.actionName == "Escape") {
        OnEscape();
    }
}

void DiaryUI::ButtonClick(engine::GameObject* button) {
    if (!button) return;
    if (button->Name() == "Escape") OnEscape();
    if (button->Name() == "Action") OnInteract();
}

void DiaryUI::OnInteract() {
    // The closed check keeps later input from closing the diary twice.
    if (_closed || !AnimationsFinished()) return;
    if (_allReferencesCollected) {
        Close();
        return;
    }
    // With references missing the diary stays open: the alert tells the player, and the markers
    // pulse to show which slots are empty.
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->ShowAlert("CollectReferenceAlert");
    ReplayUnknownMarkers();
}

// Unlike OnInteract, this closes even while references are missing.
void DiaryUI::OnEscape() {
    if (_closed || !AnimationsFinished()) return;
    Close();
}

void DiaryUI::ReplayUnknownMarkers() {
    for (const auto& image : Images) {
        engine::Transform* unknown = Sibling(image.Get(), UnknownChild);
        // Only slots that FillData marked as missing have an active marker, so filled and unused
        // ones are skipped.
        if (!unknown || !unknown->GetGameObject().ActiveSelf()) continue;
        // The marker jumps to 1.3 times its size and settles back to 1.
        engine::TransformTweens::LocalScale(*unknown, glm::vec3(1), 0.4)
            .From(glm::vec3(1.3f))
            .SetEase(engine::Ease::OutBack);
    }
}

void DiaryUI::Close() {
    // Set before the callback runs, so input arriving from here on is ignored.
    _closed = true;
    PlayerController* player = PlayerController::Instance();
    // Runs a local copy of the callback. When there is one, the input is not detached here, so
    // giving it back is up to the caller.
    if (auto close = _onClose) {
        close();
    } else if (player) {
        player->DetachInput();
    }
    engine::GameObject::Destroy(&GetGameObject());
    if (engine::DialogueManager* manager = engine::DialogueManager::Instance()) manager->SendSequencerMessage("DiaryClosed");
    if (player) player->OnBlockingUIOpened(false);
    // Comes last, once the diary has released the player, so the reveal opens after that state is
    // cleared. A painting already completed does not play it again.
    if (_allReferencesCollected && !_paintingCompleted) PaintingReveal::Open(_paintingKey);
}
