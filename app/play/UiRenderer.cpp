/*
 * Draws the UI's graphics over the window in one blended pass, back to front. draw() sorts what is
 * visible, drops what an opaque backdrop hides, and turns each remaining graphic into triangles in
 * batch_. bind() closes a run whenever the texture or mode changes, flush() moves that run into
 * frame_, and submit() uploads frame_ and draws the runs in order. A pass therefore goes
 * beginPass(), then bind() before the vertices that use it, then flush() and submit(). No draw
 * call is made before submit(), so textures may be uploaded while the graphics are being gathered.
 */
#include "UiRenderer.h"

#include <algorithm>

#include "FillShape.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mk {
namespace {

// Positions come in window pixels with y up from the bottom left: x 960 on a 1920 wide screen
// lands at 0, the middle of clip space.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Mode 1 is text: the atlas's red channel scales the alpha and the colour is the vertex's own.
// Otherwise the texel is multiplied by the vertex colour.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = uMode == 1 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";

// Drawn only when every canvas on the way up is on, and the root one can lay it out.
bool onLiveCanvas(const Graphic& g) {
    const Canvas* root = nullptr;
    for (const Transform* t = g.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->getComponent<Canvas>()) {
            if (!c->isActiveAndEnabled()) return false;
            // Overwritten at each canvas met, so it ends as the topmost one; a graphic under no
            // canvas leaves it null and is not drawn.
            root = c;
        }
    return root && root->rectTransform();
}

// An untextured raw image in full opacity over the whole window (a movie's black backdrop):
// nothing drawn under it shows, nor need its textures be made or its texts baked.
bool coversWindow(const Graphic& g, int width, int height) {
    // asked of each graphic every frame: the cheap test first
    if (!(g.drawColor().a >= 1)) return false;
    const auto* raw = dynamic_cast<const RawImage*>(&g);
    // A null texture is drawn as plain white, so its quad would be one solid colour and a clear
    // can replace it.
    if (!raw || !raw->texture().isNull()) return false;
    const Rect r = g.rectTransform()->screenRect();
    return r.x <= 0 && r.y <= 0 && r.xMax() >= static_cast<float>(width) &&
           r.yMax() >= static_cast<float>(height);
}

} // namespace

// The texture cache and both faces are held by reference and have to outlive this object. No
// shader is made here; build() does that when something first needs it.
UiRenderer::UiRenderer(TextureCache& textures, const TextRenderer& body, const TextRenderer& display)
    : textures_(textures), body_(body), display_(display), buffer_(GL_ARRAY_BUFFER) {
    batch_.reserve(6 * 2048);
    frame_.reserve(6 * 2048);
    shape_.reserve(3 * 128);
    order_.reserve(512);
}

bool UiRenderer::build() {
    // A failed shader stays in shader_, so the failure is remembered and not tried again each
    // frame.
    if (shader_) return shader_->ok();
    shader_.emplace(kVertex, kFragment);
    screenAt_ = shader_->uniform("uScreen");
    modeAt_ = shader_->uniform("uMode");
    texAt_ = shader_->uniform("uTex");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so submit()
    // binds only the array, and buffer_ must keep this name.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.name());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
    return shader_->ok();
}

UiRenderer::~UiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::draw(int width, int height) {
    order_.clear();
    for (const Graphic* g : EventSystem::current().graphics()) {
        if (!g->isActiveAndEnabled() || !g->rectTransform() || !onLiveCanvas(*g)) continue;
        if (!(g->drawColor().a > 0)) continue; // shows nothing (a movie's picture before its first frame)
        // insertion by drawing order; the order is partial (separate trees), so no std::sort
        auto at = order_.end();
        while (at != order_.begin() && EventSystem::drawnAbove(**(at - 1), *g)) --at;
        // Goes in just after the last graphic that is not drawn above it, so graphics with no
        // order between them keep the order they were listed in.
        order_.insert(at, g);
    }
    if (order_.empty()) return;
    auto from = order_.begin();
    const Graphic* cover = nullptr;
    // Searched from the top down, so the uppermost cover wins and the most is skipped.
    for (auto at = order_.end(); at != order_.begin();)
        if (coversWindow(**--at, width, height)) {
            cover = *at;
            from = at + 1;
            break;
        }
    if (cover) {
        // the same pixels as its quad, and no shader to make ready while a movie's backdrop is
        // all there is (the launch's first frame)
        const Color c = cover->drawColor();
        // glClear respects the scissor box, which would leave part of the window uncleared.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The empty test comes first so that a lone backdrop never causes the shader to be built.
    if (from == order_.end() || !build()) return;
    beginPass(width, height);
    for (auto at = from; at != order_.end(); ++at) drawGraphic(**at);
    // The last run is still in batch_, as bind() only closes a run when the next one differs.
    flush();
    submit();
    glDisable(GL_BLEND);
}

void UiRenderer::beginPass(int width, int height) {
    glViewport(0, 0, width, height);
    // Order alone decides what is on top, so depth is off. Culling is off because the quads wind
    // clockwise, which GL takes for back faces by default.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // glUniform calls act on the program in use, so this has to come before them.
    shader_->use();
    glUniform2f(screenAt_, static_cast<float>(width), static_cast<float>(height));
    ShaderProgram::set(texAt_, 0);
    glActiveTexture(GL_TEXTURE0);
    boundTexture_ = 0;
    // No run has mode -1, so the pass's first bind() always takes effect.
    boundMode_ = -1;
}

// A pass of its own with a single quad, laid over whatever is already in the window; an alpha of
// zero or NaN draws nothing.
void UiRenderer::drawFullScreen(GLuint texture, float alpha, int width, int height) {
    if (!(alpha > 0) || !build()) return;
    beginPass(width, height);
    bind(texture, 0);
    addRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, {0, 0, 1, 1}, {1, 1, 1, alpha});
    flush();
    submit();
    glDisable(GL_BLEND);
}

void UiRenderer::bind(GLuint texture, int mode) {
    if (texture == boundTexture_ && mode == boundMode_) return;
    // Must come before the two fields change, since flush() stamps the waiting vertices with them.
    flush();
    boundTexture_ = texture;
    boundMode_ = mode;
}

// A run of quads of one texture and mode, drawn with the pass's others in submit().
void UiRenderer::flush() {
    if (batch_.empty()) return;
    // The run starts where frame_ now ends: with 12 vertices there and 6 waiting, first is 12 and
    // count 6. The append has to follow.
    runs_.push_back(
        {boundTexture_, boundMode_, static_cast<GLint>(frame_.size()), static_cast<GLsizei>(batch_.size())});
    frame_.insert(frame_.end(), batch_.begin(), batch_.end());
    batch_.clear();
}

// The pass's quads go to GL in one upload (of what changed since the last), then a draw a run,
// binding only what differs from the run before.
void UiRenderer::submit() {
    if (runs_.empty()) return;
    buffer_.update(frame_.data(), frame_.size() * sizeof(UiVertex));
    glBindVertexArray(vao_);
    // Starts from values no run has, so the first run sets both, whatever an atlas or texture
    // upload left bound.
    GLuint texture = 0;
    int mode = -1;
    for (const Run& run : runs_) {
        if (run.texture != texture) glBindTexture(GL_TEXTURE_2D, texture = run.texture);
        if (run.mode != mode) ShaderProgram::set(modeAt_, mode = run.mode);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glBindVertexArray(0);
    runs_.clear();
    frame_.clear();
}

void UiRenderer::drawGraphic(const Graphic& g) {
    const Rect r = g.rectTransform()->screenRect();
    const Color c = g.drawColor();
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    if (const auto* image = dynamic_cast<const Image*>(&g)) {
        drawImage(*image, r, c);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&g)) {
        bind(textures_.get(raw->texture()), 0);
        const Rect uv = raw->uvRect();
        addRect(r, {uv.x, uv.y, uv.xMax(), uv.yMax()}, c);
    } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
        // ok() is asked before atlas() because it is what uploads the texture. The display face is
        // waited for only when a text wants it, and the body face stands in if it failed.
        const TextRenderer& face = text->face() == TextFace::Display && display_.ok() ? display_ : body_;
        if (!face.ok()) return;
        const Vec2 size = g.rectTransform()->size();
        // Font sizes are in the graphic's own units: a rect 100 units high shown over 200 pixels
        // makes size 18 into 36 pixels.
        const float pixelsPerUnit = size.y > 0 ? r.height / size.y : 1.0f;
        bind(face.atlas(), 1);
        const float pixelSize = static_cast<float>(text->fontSize()) * pixelsPerUnit;
        const Color o = text->outline();
        if (!(o.a > 0)) {
            face.layout(text->text(), pixelSize, r, text->alignment(), c, batch_);
            return;
        }
        // the rim: the same glyphs in its colour, pushed out round all eight sides and drawn
        // first; the text is laid out once and its quads copied for each
        glyphs_.clear();
        face.layout(text->text(), pixelSize, r, text->alignment(), c, glyphs_);
        // Multiplied by the text's alpha so that the rim fades along with it.
        const Color rim{o.r, o.g, o.b, o.a * c.a};
        // A 50 pixel text gets a 3 pixel rim; a 10 pixel one would get 0.6 and is held at 1.
        const float d = std::max(1.0f, pixelSize * 0.06f);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy)
                    for (UiVertex v : glyphs_) {
                        v.x += static_cast<float>(dx) * d;
                        v.y += static_cast<float>(dy) * d;
                        v.r = rim.r, v.g = rim.g, v.b = rim.b, v.a = rim.a;
                        batch_.push_back(v);
                    }
        batch_.insert(batch_.end(), glyphs_.begin(), glyphs_.end());
    }
}

void UiRenderer::drawImage(const Image& image, Rect r, Color c) {
    // Without a usable sprite the whole texture is taken, which is the white one for a null
    // texture, giving a flat rectangle in the image's colour.
    UvRect uv{0, 0, 1, 1};
    const Sprite sprite = image.sprite();
    const Texture tex = sprite ? sprite.texture() : Texture{};
    if (sprite && tex.width() > 0 && tex.height() > 0) {
        const Rect s = sprite.rect();
        const auto tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
        uv = {s.x / tw, s.y / th, s.xMax() / tw, s.yMax() / th};
        if (image.preserveAspect() && s.width > 0 && s.height > 0) {
            const float want = s.width / s.height;
            // Too wide a rect is narrowed, too tall a one lowered, and both stay centred: a 200 by
            // 100 sprite in 300 by 100 pixels becomes 200 wide, moved in by 50.
            if (r.width / r.height > want) {
                const float w = r.height * want;
                r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
            } else {
                const float h = r.width / want;
                r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
            }
        }
    }
    bind(textures_.get(tex), 0);
    // The border counts as texels in the sprite and as layout units on screen. A sliced image with
    // no sprite or border falls through to the plain quad.
    if (image.type() == Image::Type::Sliced && sprite && image.sliceBorder() > 0) {
        const Vec2 size = image.rectTransform()->size();
        const float pixelsPerUnit = size.y > 0 ? r.height / size.y : 1.0f;
        drawSliced(r, uv, {sprite.rect().width, sprite.rect().height}, image.sliceBorder(),
                   image.sliceBorder() * pixelsPerUnit, c);
        return;
    }
    if (image.type() != Image::Type::Filled) {
        addRect(r, uv, c);
        return;
    }
    shape_.clear();
    FillShape::build(image.fillMethod(), image.fillOrigin(), image.fillClockwise(), image.fillAmount(),
                     shape_);
    // Each point is a fraction of the rect and moves position and texture alike, so the picture is
    // cut off rather than squeezed: x 0.5 in a rect at 10, 100 wide, lands at 60.
    for (const Vec2 p : shape_)
        batch_.push_back({r.x + p.x * r.width, r.y + p.y * r.height, uv.u0 + p.x * (uv.u1 - uv.u0),
                          uv.v0 + p.y * (uv.v1 - uv.v0), c.r, c.g, c.b, c.a});
}

void UiRenderer::drawSliced(Rect r, UvRect uv, Vec2 texels, float border, float edge, Color c) {
    // Opposite edges may not overlap: an edge of 16 in a rect 20 wide becomes 10, which leaves the
    // middle column empty, and the loop skips it. The texture border is not shortened, so the
    // corners shrink whole.
    const float ex = std::min(edge, r.width * 0.5f), ey = std::min(edge, r.height * 0.5f);
    // A border of 8 in a sprite 32 texels wide that spans u 0 to 0.5 is 0.125 of the texture.
    const float bu = border / texels.x * (uv.u1 - uv.u0), bv = border / texels.y * (uv.v1 - uv.v0);
    const float xs[4] = {r.x, r.x + ex, r.xMax() - ex, r.xMax()};
    const float ys[4] = {r.y, r.y + ey, r.yMax() - ey, r.yMax()};
    const float us[4] = {uv.u0, uv.u0 + bu, uv.u1 - bu, uv.u1};
    const float vs[4] = {uv.v0, uv.v0 + bv, uv.v1 - bv, uv.v1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                addRect({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                        {us[i], vs[j], us[i + 1], vs[j + 1]}, c);
}

// Two triangles sharing the diagonal from lower left to upper right. v0 goes to the bottom edge,
// as cached textures store their rows bottom to top. The vertices join the run bind() last opened.
void UiRenderer::addRect(Rect r, UvRect uv, Color c) {
    const UiVertex a{r.x, r.y, uv.u0, uv.v0, c.r, c.g, c.b, c.a};
    const UiVertex b{r.x, r.yMax(), uv.u0, uv.v1, c.r, c.g, c.b, c.a};
    const UiVertex d{r.xMax(), r.yMax(), uv.u1, uv.v1, c.r, c.g, c.b, c.a};
    const UiVertex e{r.xMax(), r.y, uv.u1, uv.v0, c.r, c.g, c.b, c.a};
    batch_.insert(batch_.end(), {a, b, d, a, d, e});
}

} // namespace mk
