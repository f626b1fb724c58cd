// Checks a screenshot shows a picture rather than a blank or a failed frame:
//   marksman-shot-check FILE.png WIDTH HEIGHT
// A blank frame is one colour (or nearly), or black; a drawn scene has many colours.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: marksman-shot-check FILE.png WIDTH HEIGHT\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    const int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
    bool ok = true;
    if (w != wantW || h != wantH) {
        std::fprintf(stderr, "size %dx%d, expected %dx%d\n", w, h, wantW, wantH);
        ok = false;
    }
    // colours quantised to 5 bits a channel, so noise does not count as variety
    std::unordered_map<unsigned, long> counts;
    double sum = 0, sumSq = 0;
    const long total = static_cast<long>(w) * h;
    for (long i = 0; i < total; ++i) {
        const unsigned char* p = px + i * 3;
        counts[(p[0] >> 3u) << 10u | (p[1] >> 3u) << 5u | (p[2] >> 3u)]++;
        const double lum = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += lum;
        sumSq += lum * lum;
    }
    long top = 0;
    for (const auto& [colour, count] : counts)
        if (count > top) top = count;
    const double mean = sum / static_cast<double>(total);
    const double spread = std::sqrt(std::max(0.0, sumSq / static_cast<double>(total) - mean * mean));
    const double topShare = static_cast<double>(top) / static_cast<double>(total);
    std::printf("%s: %zu colours, most common covers %.1f%%, mean luminance %.1f, spread %.1f\n", argv[1],
                counts.size(), topShare * 100, mean, spread);
    if (counts.size() < 16) ok = false;
    if (topShare > 0.8) ok = false;
    if (mean < 10 || spread < 8) ok = false;
    stbi_image_free(px);
    if (!ok) std::fprintf(stderr, "%s looks blank\n", argv[1]);
    return ok ? 0 : 1;
}
