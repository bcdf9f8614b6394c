#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include <QFont>
#include <QImage>

#include "platform/Fonts.h"
#include "activities/lettershoot/Rules.h"
#include "activities/lettershoot/Painter.h"
#include "bench/support/SeededHost.h"

namespace lettershoot_bench {

using namespace lex::lettershoot;

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline std::vector<WordEntry> wordSet(int n)
{
    return parseWordSet(
        readFile(std::string(LEX_SOURCE_DIR) + "/assets/words/lettershoot" + std::to_string(n) + ".tsv"));
}

inline Painter makePainter()
{
    lex::installFontSubstitutions();
    return Painter(QImage(QString(LEX_SOURCE_DIR) + "/assets/lettershoot/scene.jpg"),
                   QImage(QString(LEX_SOURCE_DIR) + "/assets/lettershoot/trees.png"));
}

// The player's fit: the whole stage scaled uniformly into the area and centred.
inline void fitStage(QPainter& p, double width, double height)
{
    const double scale = std::min(width / 640, height / 480);
    p.translate((width - 640 * scale) / 2, (height - 480 * scale) / 2);
    p.scale(scale, scale);
    p.setClipRect(QRectF(0, 0, 640, 480));
}

}  // namespace lettershoot_bench
