#pragma once
#include <epoxy/gl.h>
#include <optional>
#include <vector>

#include "BufferMirror.h"
#include "ShaderProgram.h"
#include "TextRenderer.h"
#include "TextureCache.h"
#include "UiVertex.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace mk {

class Graphic;
class Image;

/// Draws the screen-space interface over the cameras: images (with fills), raw images, text.
class UiRenderer {
public:
    /// Texts are set in `body` or `display` by their face.
    UiRenderer(TextureCache& textures, const TextRenderer& body, const TextRenderer& display);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Makes its shader, once (a front end asks after its first frame, which a movie's backdrop
    /// alone needs none for); false when it does not build on this GL.
    bool build();
    /// Every visible graphic, bottom first, into the window's `width` × `height` pixels.
    void draw(int width, int height);
    /// `texture` stretched over the whole window at `alpha`, blended over what is there.
    void drawFullScreen(GLuint texture, float alpha, int width, int height);

private:
    /// The texture coordinates of the unit square's corners, mapped onto a rect.
    struct UvRect {
        float u0, v0, u1, v1;
    };
    /// Blended screen-space drawing into the window's pixels, nothing bound yet.
    void beginPass(int width, int height);
    void drawGraphic(const Graphic& g);
    void drawImage(const Image& image, Rect r, Color c);
    /// Nine quads: corners `edge` pixels square, from the sprite's `border` texels.
    void drawSliced(Rect r, UvRect uv, Vec2 texels, float border, float edge, Color c);
    void addRect(Rect r, UvRect uv, Color c);
    void bind(GLuint texture, int mode);
    void flush();
    void submit();

    TextureCache& textures_;
    const TextRenderer& body_;
    const TextRenderer& display_;
    std::optional<ShaderProgram> shader_;
    GLint screenAt_ = -1, modeAt_ = -1, texAt_ = -1;
    struct Run {
        GLuint texture;
        int mode;
        GLint first;
        GLsizei count;
    };
    BufferMirror buffer_;
    GLuint vao_ = 0;
    std::vector<UiVertex> batch_; // the run being gathered
    std::vector<UiVertex> frame_; // the pass's runs so far
    std::vector<Run> runs_;
    std::vector<UiVertex> glyphs_; // one outlined text's quads, kept for its capacity
    std::vector<const Graphic*> order_;
    std::vector<Vec2> shape_;
    GLuint boundTexture_ = 0;
    int boundMode_ = 0;
};

} // namespace mk
