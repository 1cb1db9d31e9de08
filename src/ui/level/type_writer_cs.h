// Types the level's objective into a text letter by letter: the first letter one delay after
// typing starts, then one more each delay. Changing `Word` stops the typing after the current
// letter.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

class TypeWriter_CS : public engine::Component {
public:
    static inline TypeWriter_CS* myScript = nullptr;

    float LetterToLetterDelay = 0.03f;  // seconds of game time per letter
    std::string Word;                   // the text to type
    std::string CurrentWord;            // typed so far
    engine::Text* Text_Show = nullptr;  // shows CurrentWord

    void Awake() override;
    void OnDestroy() override;
    // Takes the current level's objective and starts typing it.
    void Start() override;

    void StartTyping();
    engine::Routine TypeWriterEffect(std::string TextToType);

    const engine::MethodTable& methods() const override;
};
