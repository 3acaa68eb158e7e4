#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/FieldCodec.h"

namespace engine {

class EventSystem;
class InputActionAsset;
class TypeBuilder;
class UiNavigationFeed;

// Hands the input facility's UI navigation feed to the event system on the
// same object: pointer moves and clicks, navigation steps, submit and cancel.
// Its actions come from an actions file by address (map "Player" unless set),
// or from an asset given in code.
class UiInputModule : public Component {
public:
    static void Reflect(TypeBuilder& type);

    UiInputModule();
    ~UiInputModule() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetActionsAsset(std::shared_ptr<const InputActionAsset> asset);
    const std::shared_ptr<const InputActionAsset>& ActionsAsset() const { return _asset; }
    UiNavigationFeed* Feed() const { return _feed.get(); }

    // Passes this frame's input to `system`.
    void Process(EventSystem& system);

private:
    void Rebuild();

    AssetReference _actions;
    std::string _mapName = "Player";
    std::shared_ptr<const InputActionAsset> _asset;
    std::unique_ptr<UiNavigationFeed> _feed;
    bool _pointerSeen = false;
};

}  // namespace engine
