/*
 * Puts a colour on a button and passes it on when chosen. Show stores the colour that Choose later
 * hands to the current LevelEditorPage; with no page, Choose does nothing, and without a fill no
 * tint is set.
 */
#include "maker/EditorSwatch.h"

#include "maker/LevelEditorPage.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace _0_Quarrion::Scripts {

void EditorSwatch::Describe(engine::ComponentDescriptor<EditorSwatch>& d) {
    d.Field("fill", &EditorSwatch::fill)
        .Field("colour", &EditorSwatch::colour)
        .Method("Choose", &EditorSwatch::Choose);
}

void EditorSwatch::Show(engine::Color shown, const std::string& name) {
    colour = shown;
    GetObject().SetName(name);
    if (fill) fill->color = shown;
}

void EditorSwatch::Choose() {
    if (LevelEditorPage* page = LevelEditorPage::OnPage()) page->ChooseColour(colour);
}

}  // namespace _0_Quarrion::Scripts
