#include "SceneSurface.h"

#include "FormLayout.h"

TRasterCanvas OpenedSurface(const TOpenedScene& Scene, TClientArea Area) {
    // The label's face is not painted again: a saved picture holds it already, and any other
    // picture is the user's to show as it is.
    TRasterCanvas Opened(Area.Size);
    Opened.ReplacePicture(Scene.Picture);
    Opened.AddControlRect(FormLayout::ComboBox1Rect);
    Opened.AddControlRect(FormLayout::Button1Rect);
    Opened.SetScrollOffset(Area.ScrollOffset);
    if (Scene.State) {
        Opened.Brush.Color = Scene.State->Brush;
    }
    return Opened;
}
