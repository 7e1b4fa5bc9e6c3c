/*
 * Opens any bytes as a scene file and returns a sentence for each broken rule it finds. A refusal
 * is checked only for naming the file; a success has its picture checked first and then, where
 * there are fields, their fit to that picture.
 */
#include "SceneFuzzCheck.h"

#include "FormLayout.h"
#include "SceneFile.h"

std::vector<std::string> BrokenOpeningRules(const QByteArray& Bytes) {
    const QString Name = QStringLiteral("fuzz-input.png");
    const auto Opened = OpenSceneBytes(Bytes, Name);
    std::vector<std::string> Broken;
    if (const auto* Error = std::get_if<TSceneError>(&Opened)) {
        if (!Error->Message.contains(Name)) {
            Broken.push_back("the message does not name the file: " + Error->Message.toStdString());
        }
        return Broken;
    }
    const TOpenedScene& Scene = std::get<TOpenedScene>(Opened);
    const QImage& Picture = Scene.Picture;
    if (Picture.format() != QImage::Format_RGB32) {
        Broken.push_back("the picture is not RGB32");
    }
    if (Picture.devicePixelRatio() != 1.0) {
        Broken.push_back("the picture's pixel ratio is not 1");
    }
    // A null image has width and height 0, so it is reported here as well.
    if (Picture.width() <= 0 || Picture.height() <= 0 || Picture.width() > MaxSceneWidth ||
        Picture.height() > MaxSceneHeight) {
        Broken.push_back("the picture is " + std::to_string(Picture.width()) + " x " +
                         std::to_string(Picture.height()) + " pixels");
    }
    if (Scene.State) {
        const TSceneState& State = *Scene.State;
        // The view may touch the picture's edge but not pass it: in a width of 40, an offset of 3
        // with a view of 37 fits, and an offset of 4 does not.
        if (State.ModeIndex < FormLayout::NoMode ||
            State.ModeIndex >= FormLayout::ComboBox1Items.size() || State.ClientSize.width() <= 0 ||
            State.ClientSize.height() <= 0 || State.ScrollOffset.x() < 0 ||
            State.ScrollOffset.y() < 0 ||
            State.ScrollOffset.x() + State.ClientSize.width() > Picture.width() ||
            State.ScrollOffset.y() + State.ClientSize.height() > Picture.height()) {
            Broken.push_back("the fields do not fit the picture");
        }
    }
    return Broken;
}
