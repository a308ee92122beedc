/*
 * Binds each maker component's type name to its Describe function, so that a scene can create the
 * component and fill its fields by name.
 */
#include "maker/MakerComponents.h"

#include "maker/EditorCanvas.h"
#include "maker/EditorSwatch.h"
#include "maker/LevelEditorPage.h"
#include "maker/MyLevelTile.h"
#include "maker/MyLevelsList.h"
#include "maker/ShareLevelPage.h"
#include "platform/core/ComponentRegistry.h"

void RegisterMakerComponents() {
    using engine::RegisterComponent;
    using namespace _0_Quarrion::Scripts;
    // The string is what scene files look up, so it must stay the same even if the class is
    // renamed.
    RegisterComponent<EditorCanvas>("EditorCanvas", &EditorCanvas::Describe);
    RegisterComponent<EditorSwatch>("EditorSwatch", &EditorSwatch::Describe);
    RegisterComponent<LevelEditorPage>("LevelEditorPage", &LevelEditorPage::Describe);
    RegisterComponent<MyLevelTile>("MyLevelTile", &MyLevelTile::Describe);
    RegisterComponent<MyLevelsList>("MyLevelsList", &MyLevelsList::Describe);
    RegisterComponent<ShareLevelPage>("ShareLevelPage", &ShareLevelPage::Describe);
}
