#include "GalleryScene.h"

std::vector<GalleryScene> galleryScenes() {
    return {};
}
