/*
 * Copies the objective into Word, then runs a coroutine that moves it character by character into
 * CurrentWord and the shown text. The coroutine works on its own copy, TextToType, and compares
 * Word with it before each character to notice a change.
 */
#include "ui/level/type_writer_cs.h"

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/level/level_manager.h"

void TypeWriter_CS::Awake() { myScript = this; }

void TypeWriter_CS::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

void TypeWriter_CS::Start() {
    if (LevelManager::_instance) Word = LevelManager::_instance->CurrentObjective();
    if (Text_Show) Text_Show->text = CurrentWord;  // nothing typed yet
    StartTyping();
}

void TypeWriter_CS::StartTyping() { StartCoroutine("TypeWriterEffect", Word); }

namespace {
// Bytes of the UTF-8 character starting at `lead` (a letter is typed whole, never half a glyph).
size_t CharacterLength(unsigned char lead) {
    // The lead byte alone gives the length: 0xC3, which opens é, falls in the 0xC0 range and means
    // 2 bytes.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

engine::Routine TypeWriter_CS::TypeWriterEffect(std::string TextToType) {
    co_await engine::WaitForSeconds(LetterToLetterDelay);
    for (size_t at = 0; at < TextToType.size();) {
        if (Word != TextToType) co_return;
        const size_t length = CharacterLength(static_cast<unsigned char>(TextToType[at]));
        // substr stops at the text's end, so a character cut short there adds just its remaining
        // bytes.
        CurrentWord += TextToType.substr(at, length);
        at += length;
        if (Text_Show) Text_Show->text = CurrentWord;
        co_await engine::WaitForSeconds(LetterToLetterDelay);
    }
}

const engine::MethodTable& TypeWriter_CS::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<TypeWriter_CS>("TypeWriter_CS").Add("TypeWriterEffect", &TypeWriter_CS::TypeWriterEffect);
    return table;
}
