#include "SceneSurface.h"

#include "FormLayout.h"

TRasterCanvas OpenedSurface(const TOpenedScene& Scene, TClientArea Area) {
    // The label's face is not painted again: a saved picture holds it already, and any other
    // picture is the user's to show as it is. The surface starts at the least size, so that no
    // picture of the area's size is made and filled only to be replaced.
    TRasterCanvas Opened({1, 1});
    Opened.ReplacePicture(Scene.Picture);
    Opened.SetClientSize(Area.Size);
    Opened.AddControlRect(FormLayout::ComboBox1Rect);
    Opened.AddControlRect(FormLayout::Button1Rect);
    Opened.SetScrollOffset(Area.ScrollOffset);
    if (Scene.State) {
        Opened.Brush.Color = Scene.State->Brush;
    }
    return Opened;
}
