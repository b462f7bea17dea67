/*
 * Scales the embedded picture once, at construction, and keeps it as a server image, so that a
 * repaint only has to put it into the window. The form's description must already be laid out by
 * then, since the scale is taken from it.
 */
#include "platform/x11/Image.h"

#include <stdexcept>

#include "platform/DesignScaling.h"
#include "platform/x11/Connection.h"
#include "platform/x11/Form.h"
#include "resources/EmbeddedPicture.h"

namespace forms::x11 {

TX11Image::TX11Image(TX11Form& form, const TComponentDesc& desc)
    : form_(form), left_(desc.left), top_(desc.top), width_(desc.width), height_(desc.height) {
    if (desc.picture != "MINIBMP") throw std::runtime_error("no picture named '" + desc.picture + "'");
    const resources::Picture& stored = resources::MiniPicture();
    // An image that sizes itself takes its picture's size, scaled as the form is.
    const TFormDesc& layout = form_.Description();
    const int width = ScaleToLayout(layout, stored.width), height = ScaleToLayout(layout, stored.height);
    // Without autoSize the described box stands while the picture is still scaled by the layout,
    // so the two sizes can differ.
    if (desc.autoSize) width_ = width, height_ = height;
    const resources::Picture picture = ScalePicture(stored, width, height);
    Connection& c = Connection::Get();
    picture_ = std::make_unique<ServerImage>(c.display(), c.visual(), c.depth(), c.LayoutOf(c.visual(), c.depth()),
                                             picture.width, picture.height, false);
    picture_->Load(picture.Row(0), static_cast<std::ptrdiff_t>(picture.RowBytes()));
    // Made once autoSize has settled the size, so the input window covers the image's final box.
    input_ = form_.InputWindow(desc, left_, top_, width_, height_);
}

TX11Image::~TX11Image() = default;

void TX11Image::Paint(Window window, GC gc) { picture_->Put(window, gc, left_, top_, width_, height_); }

}  // namespace forms::x11
