#include "SceneFile.h"

std::variant<TOpenedScene, TSceneError> OpenSceneFile(const QString& FileName) {
    return TSceneError{QStringLiteral("%1: opening scene files is not built yet.").arg(FileName)};
}

std::variant<TOpenedScene, TSceneError> OpenSceneBytes(const QByteArray&, const QString& Name) {
    return TSceneError{QStringLiteral("%1: opening scene files is not built yet.").arg(Name)};
}

std::variant<TOpenedScene, TSceneError> PlainScene(const QImage&, const QString& Name) {
    return TSceneError{QStringLiteral("%1: opening images is not built yet.").arg(Name)};
}

std::optional<TSceneError> SaveSceneFile(const QString& FileName, const QImage&,
                                         const TSceneState&) {
    return TSceneError{QStringLiteral("%1: saving scene files is not built yet.").arg(FileName)};
}

QString WithPngSuffix(const QString& FileName) {
    return FileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)
               ? FileName
               : FileName + QStringLiteral(".png");
}
