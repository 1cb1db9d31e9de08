// The whole of the scene "LoadingScene": loads the scene named in StaticVariables::_sSceneToLoad
// asynchronously and shows the progress. Sound is muted while it runs; the scene it loads sets
// the volume again from the sound setting.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LoadingPage : public engine::Component {
public:
    std::shared_ptr<engine::AsyncOperation> _async;  // none until the load starts
    engine::Image* _ProgressBarSlider = nullptr;     // driven by its fill amount
    engine::Text* txt_Loading1 = nullptr;            // "0 %" .. "100 %"

    void Awake() override;
    void Start() override;
    void Update() override;

    // The bar's fill for a load progress (0..0.9 while loading, 1 when done): progress + 0.1,
    // within [0, 1]; and the label for a fill.
    static float FillFor(float progress);
    static std::string LabelFor(float fill);

private:
    engine::Routine LoadRoutine();
    void Show(float fill);
};
