// Writes the game's surface textures, sky gradients and interface icons as small PNGs.
// Usage: texgen OUTPUT_DIR. Every pixel comes from a fixed seed, so the files only change
// when this program does.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

constexpr float kPi = 3.14159265f;

// Channels run from 0 to 1 but may leave that range while colours are computed; write() clamps
// them. A colour given with three values is opaque.
struct Rgba {
    float r, g, b, a = 1;
};

Rgba mix(Rgba x, Rgba y, float t) {
    // Callers may pass a t outside 0..1, as ground() does; it then yields one of the two colours
    // unchanged.
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Value noise on a wrapping lattice, so every texture tiles without a seam.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}
    // Blends the values of the four lattice points around (x, y), first along x, then along y. The
    // indices wrap at `period`: with period 8, x = 7.5 lies between columns 7 and 0, so the right
    // edge runs into the left one.
    float at(float x, float y, int period) const {
        // floor, unlike a plain cast, also rounds negative coordinates down, which keeps the
        // fractions between 0 and 1.
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
        auto v = [&](int i, int j) { return lattice(wrap(i, period), wrap(j, period)); };
        const float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx;
        const float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx;
        return a + (b - a) * fy;
    }
    // Octaves of noise in 0..1 over a texture `period` cells wide at the first octave.
    float fractal(float u, float v, int period, int octaves) const {
        float sum = 0, amp = 0.5f, norm = 0;
        for (int o = 0; o < octaves; ++o) {
            // The period doubles together with the frequency, so each octave tiles by itself:
            // period 8 with 4 octaves gives 8, 16, 32 and 64 cells.
            const int p = period << o;
            sum += amp * at(u * static_cast<float>(p), v * static_cast<float>(p), p);
            norm += amp;
            amp *= 0.5f;
        }
        // Dividing by the summed weights (0.9375 for 4 octaves) brings the result back to 0..1. At
        // least one octave is needed, or this is 0 / 0.
        return sum / norm;
    }

private:
    // The remainder of a negative number is negative in C++, so p is added and the remainder taken
    // again: -1 with p = 8 becomes 7.
    static int wrap(int i, int p) { return ((i % p) + p) % p; }
    // Keeps 0, 0.5 and 1 in place but is flat at both ends, so no creases show along the cell
    // borders.
    static float smooth(float t) { return t * t * (3 - 2 * t); }
    // Hashes the seed and the cell into a value from 0 to 1. Nothing is stored, so the same seed
    // and cell give the same value in any order of calls. The arithmetic is unsigned because it is
    // meant to overflow, which is undefined for signed integers.
    float lattice(int i, int j) const {
        std::uint32_t h =
            seed_ ^ (static_cast<std::uint32_t>(i) * 73856093u) ^ (static_cast<std::uint32_t>(j) * 19349663u);
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return static_cast<float>(h & 0xffffu) / 65535.0f;
    }
    std::uint32_t seed_;
};

// u, v in 0..1 across the image, v = 0 at the bottom row.
using Painter = std::function<Rgba(float u, float v)>;

// Calls the painter once per pixel, at the pixel's centre, and saves the result as an 8-bit RGBA
// PNG. At width 4 the samples lie at u = 0.125, 0.375, 0.625 and 0.875, so u and v never reach 0
// or 1. Returns false after reporting a file that could not be written.
bool write(const std::filesystem::path& dir, const std::string& name, int w, int h, const Painter& paint) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            const Rgba c = paint(u, v);
            // PNG rows run top to bottom
            const auto i = (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(x)) *
                           4;
            const float ch[4] = {c.r, c.g, c.b, c.a};
            // Clamping comes before the conversion because a byte would wrap: 1.2 becomes 306,
            // which is stored as 50.
            for (int k = 0; k < 4; ++k)
                px[i + static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(ch[k], 0.0f, 1.0f) * 255));
        }
    const auto file = (dir / (name + ".png")).string();
    if (!stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4)) {
        std::fprintf(stderr, "texgen: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

// Speckled ground of two colours.
Painter ground(Rgba dark, Rgba light, std::uint32_t seed, int period) {
    // The parameters are captured by copy, since the painter is called long after this function
    // has returned.
    return [=](float u, float v) {
        const Noise n(seed);
        // Stretches the noise from 0..1 to -0.15..1.15 around an unchanged 0.5; mix() clamps the
        // ends, so some patches get the pure dark or light colour.
        return mix(dark, light, n.fractal(u, v, period, 4) * 1.3f - 0.15f);
    };
}

// Planks of wood running along u: rings bent by noise, a dark seam between planks.
Painter wood(Rgba dark, Rgba light, int planks) {
    return [=](float u, float v) {
        const Noise n(7);
        const float bend = n.fractal(u, v, 4, 3);
        // 9 half waves make 4.5 rings per plank. The number of planks must be even for the rings
        // to meet where the texture repeats in v.
        const float ring = 0.5f + 0.5f * std::sin((v * static_cast<float>(planks) * 9 + bend * 6) * kPi);
        const float plank = std::fmod(v * static_cast<float>(planks), 1.0f);
        // At 128 pixels the seam is one row high with 4 planks and three rows with 2.
        const float seam = plank < 0.04f ? 0.55f : 1.0f;
        Rgba c = mix(dark, light, ring * 0.7f + n.fractal(u, v, 16, 2) * 0.3f);
        return Rgba{c.r * seam, c.g * seam, c.b * seam, 1};
    };
}

// Bands across u, `count` pairs.
Painter stripes(Rgba a, Rgba b, int count, float slant) {
    return [=](float u, float v) {
        // A negative slant could make the sum negative; fmod keeps the sign, and the whole area
        // would become colour a.
        return std::fmod((u + v * slant) * static_cast<float>(count), 1.0f) < 0.5f ? a : b;
    };
}

// Courses of bricks with mortar, each brick a little different.
Painter bricks(Rgba brick, Rgba mortar, int rows) {
    return [=](float u, float v) {
        const Noise n(21);
        const float row = v * static_cast<float>(rows);
        const int r = static_cast<int>(row);
        // Half as many bricks across as there are rows makes a brick twice as wide as high; odd
        // rows are shifted by half a brick.
        const float col = u * static_cast<float>(rows / 2) + (r % 2 ? 0.5f : 0.0f);
        const float fr = row - static_cast<float>(r), fc = col - std::floor(col);
        // The two limits differ because a brick is twice as wide as high: 8 % of its height and 4
        // % of its width are the same thickness.
        if (fr < 0.08f || fc < 0.04f) return mortar;
        // Whole-number coordinates hit a lattice point exactly, so the entire brick gets one shade
        // between 0.8 and 1.15.
        const float shade = 0.8f + 0.35f * n.at(std::floor(col), static_cast<float>(r), 64);
        const float grain = 0.9f + 0.1f * n.fractal(u, v, 32, 2);
        return Rgba{brick.r * shade * grain, brick.g * shade * grain, brick.b * shade * grain, 1};
    };
}

// Vertical sky: horizon colour at v = 0.5, zenith at the top, ground haze below.
Painter sky(Rgba below, Rgba horizon, Rgba zenith) {
    return [=](float, float v) {
        if (v < 0.5f) return mix(below, horizon, v * 2);
        // Both halves give the horizon colour at v = 0.5. The exponent speeds up the change just
        // above it: at v = 0.75 the mix is already about 0.66, not 0.5.
        return mix(horizon, zenith, std::pow((v - 0.5f) * 2, 0.6f));
    };
}

// Concentric rings of a shooting target.
Painter rings(Rgba a, Rgba b, Rgba bull, int count) {
    return [=](float u, float v) {
        // d is 1 at the middle of an edge and about 1.41 in the corners, so with 8 rings the
        // pattern runs on to ring 11 there.
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
        if (d < 0.16f) return bull;
        const int ring = static_cast<int>(d * static_cast<float>(count));
        return ring % 2 ? a : b;
    };
}

// Long wavy stripes of a melon rind.
Painter rind(Rgba dark, Rgba light) {
    return [=](float u, float v) {
        const Noise n(5);
        // Ten whole waves fit across u and the noise wraps, so the stripes tile. The noise shifts
        // them by up to one and a half waves.
        const float w = std::sin((u * 10 + n.fractal(u, v, 4, 2) * 1.5f) * 2 * kPi);
        return w > 0.2f ? dark : mix(light, dark, n.fractal(u, v, 16, 2) * 0.4f);
    };
}

// Coverage of a smooth edge at signed distance d (pixels, negative inside).
float cover(float d, float px) {
    // d and px use the same unit, px being the size of one pixel in it. The edge itself gives 0.5;
    // half a pixel inside gives 1 and half a pixel outside 0.
    return std::clamp(0.5f - d / px, 0.0f, 1.0f);
}

// Signed distance to a five-pointed star of outer radius 1 (inner 0.45), centred, tip up.
float starDistance(float x, float y) {
    float vx[10], vy[10];
    for (int i = 0; i < 10; ++i) {
        // The corners are 36 degrees apart, outer and inner in turn. Sine for x and cosine for y
        // put corner 0 at (0, 1), the upper tip.
        const float a = static_cast<float>(i) * kPi / 5;
        const float r = i % 2 ? 0.45f : 1.0f;
        vx[i] = r * std::sin(a);
        vy[i] = r * std::cos(a);
    }
    float best = 1e9f;
    bool inside = false;
    // j trails i by one corner and starts at 9, so the edge from the last corner to the first is
    // included.
    for (int i = 0, j = 9; i < 10; j = i++) {
        const float ex = vx[i] - vx[j], ey = vy[i] - vy[j];
        // Projects the point onto the edge; the clamp keeps the nearest point between the two
        // corners.
        const float t = std::clamp(((x - vx[j]) * ex + (y - vy[j]) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - vx[j] - ex * t, y - vy[j] - ey * t));
        // Counts the edges crossed by a ray towards +x; an odd count means inside. The first
        // condition also rules out ey = 0 before the division.
        if ((vy[i] > y) != (vy[j] > y) && x < vx[j] + ex * (y - vy[j]) / ey) inside = !inside;
    }
    return inside ? -best : best;
}

Painter star(Rgba fill, Rgba edge, bool filled) {
    return [=](float u, float v) {
        // The star reaches up to 1 but down only to about -0.81, so its centre is set below the
        // middle to even out the margins.
        const float x = (u - 0.5f) * 2.2f, y = (v - 0.47f) * 2.2f;
        const float d = starDistance(x, y);
        // One pixel in star units, for a 64 pixel image; it has to follow the size given in
        // main().
        const float px = 2.2f / 64;
        const float outer = cover(d, px);
        const float inner = cover(d + 0.12f, px);
        // The band between outer and inner, about 3.5 pixels wide, is opaque; the interior keeps
        // an alpha of 0.35.
        if (!filled) return Rgba{edge.r, edge.g, edge.b, (outer - inner) + inner * 0.35f};
        Rgba c = mix(edge, fill, inner);
        // a lighter upper half gives the star some body
        c = mix(c, Rgba{1, 1, 0.8f, 1}, inner * std::max(0.0f, y) * 0.35f);
        // Pixels outside keep the edge colour with alpha 0, so a smoothed rim does not blend
        // towards another colour.
        c.a = outer;
        return c;
    };
}

Painter coin() {
    return [](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f, r = std::hypot(x, y) * 2;
        // r covers 2 units across the image, so a pixel of a 64 pixel icon is 1/32 here, not 1/64.
        const float px = 1.0f / 32;
        const Rgba rim{0.75f, 0.5f, 0.05f, 1}, face{1, 0.82f, 0.2f, 1}, mark{0.85f, 0.6f, 0.08f, 1};
        Rgba c = r > 0.78f ? rim : face;
        // an embossed ring and a bar across the face
        if (std::abs(r - 0.6f) < 0.05f || (std::abs(x) < 0.07f && std::abs(y) < 0.25f)) c = mark;
        // Lightens towards the upper left; the comparison counts as 0 or 1 and keeps the shine off
        // the rim.
        c = mix(c, Rgba{1, 1, 0.85f, 1}, std::max(0.0f, y - x) * 0.5f * (r < 0.78f));
        // The radius stays below 1 so that the soft edge still fits inside the image.
        c.a = cover(r - 0.97f, px);
        return c;
    };
}

Painter bullet() {
    return [](float u, float v) {
        const float x = std::abs(u - 0.5f), px = 1.0f / 64;
        const Rgba brass{0.85f, 0.65f, 0.2f, 1}, copper{0.75f, 0.4f, 0.2f, 1}, rim{0.6f, 0.45f, 0.15f, 1};
        float d;
        Rgba c;
        if (v > 0.62f) { // the ogive: a half-ellipse tip
            const float t = (v - 0.62f) / 0.34f;
            // The half-width shrinks from 0.16 at v = 0.62 to 0 at v = 0.96. Above that the max()
            // keeps the root real and d is just x, at least half a pixel, so nothing is drawn.
            d = x - 0.16f * std::sqrt(std::max(0.0f, 1 - t * t));
            c = copper;
        } else if (v > 0.1f) {
            d = x - 0.17f;
            c = brass;
        } else {
            // The larger of the two distances keeps what lies inside both limits: the rim's width
            // and its lower end at v = 0.04.
            d = std::max(x - 0.19f, 0.04f - v);
            c = rim;
        }
        c = mix(c, Rgba{1, 1, 0.9f, 1}, (u < 0.48f && u > 0.4f) ? 0.35f : 0.0f);
        c.a = cover(d, px);
        return c;
    };
}

// Soft round flake or drop for the weather particles.
Painter softDot() {
    return [](float u, float v) {
        const float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
        // The colour is white everywhere and only alpha fades, linearly from the centre; the clamp
        // empties the corners, where r exceeds 1.
        return Rgba{1, 1, 1, std::clamp(1 - r, 0.0f, 1.0f)};
    };
}

// Signed distances (negative inside) of the shapes icons are drawn from, in the icon's units.
float roundBox(float x, float y, float halfW, float halfH, float radius) {
    const float qx = std::abs(x) - halfW + radius, qy = std::abs(y) - halfH + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}
float capsule(float x, float y, float ax, float ay, float bx, float by, float radius) {
    const float ex = bx - ax, ey = by - ay;
    const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    return std::hypot(x - ax - ex * t, y - ay - ey * t) - radius;
}
float ring(float x, float y, float radius, float half) {
    return std::abs(std::hypot(x, y) - radius) - half;
}

// A button face for nine-slice drawing: a rounded, shaded plate with a dark rim, standing on
// its drop shadow. Light grey so the widget's colour gives it its hue (and the button's
// pressed tint darkens it); the corners fit in 32 texels. `light` below 1 dims the whole
// plate: a switch that is off.
// `lift`: how far the plate stands off its shadow; a pressed plate sits almost on it.
Painter buttonFace(float light, float lift = 4) {
    return [=](float u, float v) {
        const float x = (u - 0.5f) * 96, y = (v - 0.5f) * 96; // texels from the centre
        const float plate = roundBox(x, y - lift + 2, 44, 42, 22);
        const float shadow = roundBox(x, y + 3, 44, 42, 22);
        const float shade = std::clamp((y - lift + 44) / 88, 0.0f, 1.0f);
        Rgba c = mix(Rgba{0.72f, 0.72f, 0.72f, 1}, Rgba{1, 1, 1, 1}, shade);
        // a glossy band across the top third
        if (y - lift > 12) c = mix(c, Rgba{1, 1, 1, 1}, 0.5f);
        c = {c.r * light, c.g * light, c.b * light, 1};
        const Rgba rim{0.3f, 0.22f, 0.1f, 1};
        c = mix(c, rim, cover(-plate - 3, 1));
        c.a = cover(plate, 1);
        const float under = cover(shadow, 2) * 0.45f;
        return Rgba{c.r * c.a, c.g * c.a, c.b * c.a, c.a + under * (1 - c.a)};
    };
}

// A dark panel for popups, also nine-sliced: rounded corners, a light rim.
Painter panel() {
    return [](float u, float v) {
        const float x = (u - 0.5f) * 96, y = (v - 0.5f) * 96;
        const float d = roundBox(x, y, 46, 46, 24);
        Rgba c = mix(Rgba{0.1f, 0.16f, 0.26f, 1}, Rgba{0.16f, 0.26f, 0.4f, 1}, v);
        c = mix(c, Rgba{0.55f, 0.7f, 0.9f, 1}, cover(-d - 3, 1));
        c.a = cover(d, 1);
        return c;
    };
}

// Icons on a clear ground, white unless given a colour (the widget's colour tints them),
// drawn from distances over a 64-texel square with the centre at 0 and y up.
Painter icon(const std::function<float(float x, float y)>& distance, Rgba ink = {1, 1, 1, 1}) {
    return [=](float u, float v) {
        const float d = distance((u - 0.5f) * 64, (v - 0.5f) * 64);
        // a dark halo a texel and a half out keeps a white icon readable over snow
        const float body = cover(d, 1), halo = cover(d - 2.5f, 1.5f);
        const float a = body + (1 - body) * halo * 0.6f;
        const float g = a > 0 ? body / a : 0;
        return Rgba{ink.r * g, ink.g * g, ink.b * g, a};
    };
}

float pauseIcon(float x, float y) {
    return std::min(roundBox(x + 9, y, 5, 18, 2), roundBox(x - 9, y, 5, 18, 2));
}
float noteIcon(float x, float y) {
    const float head = std::hypot((x + 8) * 0.85f, y + 14) - 7;
    const float stem = roundBox(x + 2, y + 1, 2.2f, 16, 1);
    const float flag = capsule(x, y, -1, 16, 12, 8, 2.6f);
    return std::min({head, stem, flag});
}
float speakerIcon(float x, float y) {
    const float box = roundBox(x + 16, y, 5, 7, 1.5f);
    // the cone: between two slanted lines, widening to the right
    const float cone = std::max({-(x + 12), x + 1, std::abs(y) - (7 + (x + 12) * 0.85f)});
    return std::min(box, cone);
}
float slash(float x, float y) {
    return capsule(x, y, -20, 20, 20, -20, 3);
}
float soundOnIcon(float x, float y) {
    float d = speakerIcon(x, y);
    for (const float r : {9.0f, 17.0f})
        d = std::min(d, std::max(ring(x - 2, y, r, 2.2f), -(x - 4) + std::abs(y) * 0.2f));
    return d;
}
float soundOffIcon(float x, float y) {
    const float cross = std::min(capsule(x, y, 6, 8, 20, -8, 2.4f), capsule(x, y, 6, -8, 20, 8, 2.4f));
    return std::min(speakerIcon(x, y), cross);
}
float musicOffIcon(float x, float y) {
    // the note cut by a gap either side of the slash, then the slash
    return std::min(std::max(noteIcon(x, y), -(slash(x, y) - 3)), slash(x, y));
}
float heartIcon(float x, float y) {
    // two discs over a turned square
    const float lobes = std::min(std::hypot(x + 10, y - 8) - 13, std::hypot(x - 10, y - 8) - 13);
    const float tip = roundBox((x + y) * 0.7071f + 4, (y - x) * 0.7071f + 4, 16, 16, 3);
    return std::min(lobes, tip);
}
float padlockIcon(float x, float y) {
    const float body = roundBox(x, y + 8, 18, 14, 4);
    const float shackle = std::max(ring(x, y - 8, 11, 3.2f), -(y - 8));
    const float legs = std::min(roundBox(x + 11, y - 4, 3.2f, 5, 0), roundBox(x - 11, y - 4, 3.2f, 5, 0));
    const float hole = std::min(std::hypot(x, y + 5) - 3.5f, roundBox(x, y + 11, 1.6f, 5, 0.5f));
    return std::max(std::min({body, shackle, legs}), -hole);
}
float ringIcon(float x, float y) {
    return ring(x, y, 26, 4.5f);
}
float crosshairIcon(float x, float y) {
    float d = ring(x, y, 14, 1.6f);
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi / 2;
        const float dx = std::cos(a), dy = std::sin(a);
        d = std::min(d, capsule(x, y, dx * 8, dy * 8, dx * 26, dy * 26, 1.6f));
    }
    return std::min(d, std::hypot(x, y) - 2);
}

// The follow button's raised thumb: a fist with the thumb up and a cuff at its wrist.
float thumbIcon(float x, float y) {
    const float fist = roundBox(x - 3, y + 6, 13, 13, 5);
    const float thumb = capsule(x, y, -2, 6, 3, 24, 5);
    const float cuff = roundBox(x + 20, y + 6, 4, 14, 1.5f);
    return std::min({fist, thumb, cuff});
}
// A cup on a stem and foot, handles either side.
float trophyIcon(float x, float y) {
    const float bowl = std::max(std::hypot(x, y - 20) - 16, y - 20);
    const float rim = roundBox(x, y - 20, 17, 2.5f, 1);
    const float handles =
        std::max(std::min(ring(x + 15, y - 14, 7, 2.2f), ring(x - 15, y - 14, 7, 2.2f)), 15 - std::abs(x));
    const float stem = roundBox(x, y + 4, 3, 8, 0.5f);
    const float foot = roundBox(x, y + 16, 12, 3.5f, 1.5f);
    return std::min({bowl, rim, handles, stem, foot});
}
// The best scores: a three-step podium, the winner's block in the middle under a star.
float podiumIcon(float x, float y) {
    const float first = roundBox(x, y + 6, 8, 18, 1.5f);
    const float second = roundBox(x - 18, y + 13, 8, 11, 1.5f);
    const float third = roundBox(x + 18, y + 16, 8, 8, 1.5f);
    const float star = starDistance(x / 7, (y - 22) / 7) * 7;
    return std::min({first, second, third, star});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: texgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    struct Image {
        const char* name;
        int size;
        Painter paint;
        int height = 0; // 0: square
    };
    const Image images[] = {
        {"Grass", 128, ground({0.25f, 0.42f, 0.16f}, {0.5f, 0.68f, 0.3f}, 1, 8)},
        {"GrassWet", 128, ground({0.16f, 0.28f, 0.14f}, {0.3f, 0.42f, 0.26f}, 1, 8)},
        {"Rock", 128, ground({0.42f, 0.4f, 0.38f}, {0.7f, 0.68f, 0.64f}, 2, 4)},
        {"Snow", 128, ground({0.78f, 0.82f, 0.9f}, {0.98f, 0.98f, 1}, 3, 8)},
        {"Concrete", 128, ground({0.45f, 0.45f, 0.47f}, {0.66f, 0.65f, 0.63f}, 4, 16)},
        {"Sand", 128, ground({0.72f, 0.6f, 0.4f}, {0.9f, 0.8f, 0.58f}, 6, 16)},
        {"Foliage", 64, ground({0.1f, 0.3f, 0.12f}, {0.3f, 0.55f, 0.2f}, 8, 8)},
        {"Pine", 64, ground({0.06f, 0.2f, 0.12f}, {0.15f, 0.38f, 0.22f}, 9, 8)},
        {"Wood", 128, wood({0.42f, 0.26f, 0.12f}, {0.72f, 0.5f, 0.28f}, 4)},
        {"WoodLight", 128, wood({0.66f, 0.5f, 0.3f}, {0.88f, 0.74f, 0.5f}, 2)},
        {"Brick", 128, bricks({0.62f, 0.28f, 0.2f}, {0.75f, 0.72f, 0.66f}, 16)},
        {"Stripes", 64, stripes({0.9f, 0.15f, 0.1f}, {0.95f, 0.95f, 0.92f}, 4, 1)},
        {"Hazard", 64, stripes({0.95f, 0.75f, 0.1f}, {0.12f, 0.12f, 0.12f}, 4, 1)},
        {"TargetRings", 128, rings({0.95f, 0.95f, 0.9f}, {0.1f, 0.1f, 0.12f}, {0.9f, 0.15f, 0.1f}, 8)},
        {"Melon", 64, rind({0.1f, 0.35f, 0.12f}, {0.45f, 0.7f, 0.3f})},
        {"SkyMeadow", 4, sky({0.7f, 0.78f, 0.85f}, {0.78f, 0.88f, 0.98f}, {0.25f, 0.5f, 0.9f}), 128},
        {"SkyRain", 4, sky({0.35f, 0.38f, 0.4f}, {0.55f, 0.58f, 0.62f}, {0.3f, 0.33f, 0.38f}), 128},
        {"SkyMountain", 4, sky({0.75f, 0.75f, 0.8f}, {0.85f, 0.9f, 0.95f}, {0.35f, 0.55f, 0.85f}), 128},
        {"SkySnow", 4, sky({0.8f, 0.82f, 0.86f}, {0.88f, 0.9f, 0.93f}, {0.62f, 0.68f, 0.76f}), 128},
        {"SkyDusk", 4, sky({0.4f, 0.3f, 0.35f}, {0.98f, 0.6f, 0.35f}, {0.2f, 0.18f, 0.42f}), 128},
        {"StarEmpty", 64, star({1, 0.85f, 0.15f}, {0.85f, 0.85f, 0.85f}, false)},
        {"StarFull", 64, star({1, 0.82f, 0.1f}, {0.8f, 0.5f, 0.05f}, true)},
        {"CoinIcon", 64, coin()},
        {"BulletIcon", 64, bullet()},
        {"SoftDot", 16, softDot()},
        {"Button", 96, buttonFace(1)},
        {"ButtonOff", 96, buttonFace(0.45f)},
        {"ButtonPressed", 96, buttonFace(0.85f, 0.5f)},
        {"Panel", 96, panel()},
        {"IconPause", 64, icon(pauseIcon)},
        {"IconMusicOn", 64, icon(noteIcon)},
        {"IconMusicOff", 64, icon(musicOffIcon)},
        {"IconSoundOn", 64, icon(soundOnIcon)},
        {"IconSoundOff", 64, icon(soundOffIcon)},
        {"IconHeart", 64, icon(heartIcon, {0.95f, 0.2f, 0.3f})},
        {"IconHeartLost", 64, icon(heartIcon, {0.35f, 0.35f, 0.38f})},
        {"IconPadlock", 64, icon(padlockIcon)},
        {"IconRing", 64, icon(ringIcon)},
        {"IconCrosshair", 64, icon(crosshairIcon)},
        {"IconThumb", 64, icon(thumbIcon)},
        {"IconTrophy", 64, icon(trophyIcon)},
        {"IconPodium", 64, icon(podiumIcon)},
    };
    bool ok = true;
    for (const Image& i : images)
        ok = write(dir, i.name, i.size, i.height ? i.height : i.size, i.paint) && ok;
    return ok ? 0 : 1;
}
