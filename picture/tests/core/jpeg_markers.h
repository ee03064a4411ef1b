#pragma once
#include <QByteArray>
#include <vector>

// A JPEG taken apart at the marker level, for checking what an encoder wrote.
struct JpegMarkers {
    struct Table {
        int precision = 0;  // 0: 8-bit entries (baseline), 1: 16-bit
        int id = 0;
        std::vector<int> values;  // in the file's (zigzag) order
    };
    std::vector<int> markers;  // second byte of every marker up to the scan (0xD8, 0xE0, 0xDB, 0xC0 ...)
    std::vector<Table> quant_tables;
    int frame_marker = 0;      // 0xC0 baseline, 0xC1 extended, 0xC2 progressive
    int width = 0, height = 0, components = 0;
    bool ends_with_eoi = false;
};

inline JpegMarkers parse_jpeg_markers(const QByteArray& bytes) {
    JpegMarkers m;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int n = static_cast<int>(bytes.size());
    m.ends_with_eoi = n >= 2 && b[n - 2] == 0xFF && b[n - 1] == 0xD9;
    if (n < 2 || b[0] != 0xFF || b[1] != 0xD8) return m;
    m.markers.push_back(0xD8);
    int i = 2;
    while (i + 4 <= n && b[i] == 0xFF) {
        const int marker = b[i + 1];
        const int len = (b[i + 2] << 8) | b[i + 3];
        m.markers.push_back(marker);
        const unsigned char* p = b + i + 4;
        const int body = len - 2;
        if (marker == 0xDB) {
            int k = 0;
            while (k < body) {
                JpegMarkers::Table t;
                t.precision = p[k] >> 4;
                t.id = p[k] & 15;
                ++k;
                for (int j = 0; j < 64; ++j) {
                    t.values.push_back(t.precision ? (p[k] << 8) | p[k + 1] : p[k]);
                    k += t.precision ? 2 : 1;
                }
                m.quant_tables.push_back(t);
            }
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            m.frame_marker = marker;
            m.height = (p[1] << 8) | p[2];
            m.width = (p[3] << 8) | p[4];
            m.components = p[5];
        }
        if (marker == 0xDA) break;
        i += 2 + len;
    }
    return m;
}
