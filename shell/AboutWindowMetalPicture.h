#pragma once

#include <QImage>

// The About window's backdrop, "AboutWindowMetalPicture.png" from the
// resources folder. Once loaded it is kept for the rest of the run; a null
// image when it could not be loaded, and the next call tries again.
QImage AboutWindowMetalPicture();
