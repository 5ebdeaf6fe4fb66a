/*
 * Lists the visible pictures of a window's catalogue, each with the device-pixel size and ratio it
 * will be drawn at, so PictureCache requests can be made before the window paints.
 */
#include "scene_windows/first_frame.h"

#include <QGuiApplication>
#include <QScreen>

#include "pictures/picture_drawing.h"

std::vector<PictureCache::Request> firstFramePictures(lab::WindowId window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the ratio is 1, so device sizes equal logical sizes.
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    std::vector<PictureCache::Request> shown;
    for (const lab::ElementSpec& e : lab::windowSpec(window).catalogue) {
        if (e.kind == lab::ElementKind::Picture && e.visible) {
            shown.push_back({e.picture, pictures::devicePixelSize(e.rect, ratio), ratio});
        }
    }
    return shown;
}
