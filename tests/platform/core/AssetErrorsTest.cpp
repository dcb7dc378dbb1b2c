// A bad sprite file is refused when it is first named, with a message naming the file and the fault:
// never an exception of another kind, a stack overflow or a picture of absurd size.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/DataError.h"
#include "platform/core/TestEngine.h"

namespace platform::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// The text goes to disk exactly as given, so a row can hold NULs or a tag cut in half. The last
// member is matched as a substring of the message, so a single attribute name or number is enough.
struct BadSprite {
    const char* what;
    // The part before the first dot becomes the sprite's name. It must differ from row to row,
    // because all the files are written into one folder before the first is loaded.
    std::string file;  // under sprites/
    std::string text;
    const char* names;  // what the message must name besides the file
};

// Attributes go into the start tag unescaped, so a caller brings its own quotes and can malform
// them. The element has no content, which leaves the root tag as the only thing a case can vary.
std::string svg(const std::string& attributes) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + "></svg>";
}

// The start of a PNG and no pixel data: 8 signature bytes, the chunk length 13 with its type IHDR,
// then the two sizes.
std::string pngHeader(unsigned width, unsigned height) {
    // Both literals need their explicit length of 8: the second begins with a NUL, and without the
    // count the string would come out empty.
    std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores its numbers with the highest byte first, so the shift runs 24, 16, 8, 0: a height
    // of 10 becomes 00 00 00 0A, and 4000000000 becomes EE 6B 28 00.
    for (unsigned v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
    // Zeros fill the five remaining IHDR bytes and three of the checksum's four, for 32 bytes in
    // all. The header therefore carries no valid checksum, and the size has to be the fault
    // reported.
    return bytes + std::string(8, '\0');
}

const BadSprite kBadSprites[] = {
    {"viewBox beyond a float", "huge.svg", svg(R"(viewBox="0 0 1e99 50")"), "viewBox"},
    {"viewBox of dots", "dots.svg", svg(R"(viewBox=". . . .")"), "viewBox"},
    {"viewBox of NaN", "nan.svg", svg(R"(viewBox="0 0 nan 50")"), "viewBox"},
    {"viewBox of infinity", "inf.svg", svg(R"(viewBox="0 0 inf inf")"), "viewBox"},
    {"viewBox of three numbers", "three.svg", svg(R"(viewBox="0 0 50")"), "four numbers"},
    {"negative size", "negative.svg", svg(R"(viewBox="0 0 -50 50")"), "not within"},
    {"zero size", "zero.svg", svg(R"(width="0" height="0")"), "not within"},
    {"size beyond any screen", "giant.svg", svg(R"(viewBox="0 0 1e30 1e30")"), "not within"},
    {"size in percent", "percent.svg", svg(R"(width="100%" height="100%")"), "width"},
    {"no size at all", "sizeless.svg", svg(""), "neither a viewBox"},
    {"unclosed tag", "unclosed.svg", "<svg " + std::string(50 * 1024, 'x'), "unclosed <svg> tag"},
    {"unclosed attribute", "open-quote.svg", "<svg viewBox=\"0 0 50 50" + std::string(50 * 1024, ' '),
     "unclosed <svg> tag"},
    {"unquoted attribute", "unquoted.svg", "<svg viewBox=0>", "not quoted"},
    {"unclosed comment", "comment.svg", "<!-- " + std::string(1000, '-'), "unclosed comment"},
    {"another root element", "html.svg", "<html><svg viewBox=\"0 0 5 5\"></svg></html>", "not <svg>"},
    {"error on a later line", "lines.svg", "<?xml version=\"1.0\"?>\n\n<svg\n viewBox=\"0 0 a b\">", ":3:"},
    {"raster scale of zero", "unscaled.svg", svg(R"(viewBox="0 0 5 5" data-raster-scale="0")"), "data-raster-scale"},
    {"raster scale above 1", "upscaled.svg", svg(R"(viewBox="0 0 5 5" data-raster-scale="2")"), "from 0.1 to 1"},
    {"raster scale of two numbers", "pair.svg", svg(R"(viewBox="0 0 5 5" data-raster-scale="0.5 0.5")"),
     "data-raster-scale"},
    {"raster scale of NaN", "nan-scale.svg", svg(R"(viewBox="0 0 5 5" data-raster-scale="nan")"), "data-raster-scale"},
    {"cut short inside an element", "cut.svg", "<svg viewBox=\"0 0 5 5\"><g fill=\"red\"><path d=\"M0 0 L5", "cut short"},
    {"cut short after an element", "cut-later.svg", "<svg viewBox=\"0 0 5 5\">\n<g>\n<rect/>\n</g>\n", "ends inside <svg>"},
    {"end tags out of order", "crossed.svg", "<svg viewBox=\"0 0 5 5\"><g><a></g></a></svg>", "</g> where </a> was due"},
    {"an end tag of nothing open", "stray.svg", "<svg viewBox=\"0 0 5 5\"></svg></g>", "after the end of <svg>"},
    {"bytes garbled into NULs", "garbled.svg", std::string("<svg viewBox=\"0 0 5 5\"><rect/>\0\0\0</svg>", 39), "NUL"},
    {"text after the end", "trailing.svg", "<svg viewBox=\"0 0 5 5\"></svg>\n%PDF-1.4", "text after the end"},
    {"a tag broken by another", "broken-tag.svg", "<svg viewBox=\"0 0 5 5\"><rect width=\"5\" <g></g></svg>", "unclosed <rect> tag"},
    {"a gradient end beyond a float", "gradient.svg",
     "<svg viewBox=\"0 0 5 5\"><linearGradient id=\"g\" x1=\"0\" y2=\"13e3804\"/><rect fill=\"#1E88E5\"/></svg>",
     "13e3804 is beyond what a picture can use"},
    {"path data beyond what a picture can use", "path.svg", "<svg viewBox=\"0 0 5 5\"><path d=\"M0,0 L2e10,1 Z\"/></svg>",
     "2e10"},
    {"not a PNG", "text.png", "just some text, long enough to be read as a header", "not a PNG"},
    {"PNG of zero width", "empty.png", pngHeader(0, 10), "not within"},
    {"PNG of absurd size", "vast.png", pngHeader(4000000000u, 10), "not within"},
};

TEST(AssetErrorsTest, EachBadSpriteNamesTheFileAndTheFault) {
    TempDir root;
    for (const BadSprite& bad : kBadSprites) root.write("sprites/bad/" + bad.file, bad.text);
    // One instance serves all the rows, so a refused file must leave it able to judge the next.
    Assets assets({root.path()});
    for (const BadSprite& bad : kBadSprites) {
        SCOPED_TRACE(bad.what);
        // Sprites are asked for without their extension: huge.svg is loaded as bad/huge.
        const std::string name = "bad/" + bad.file.substr(0, bad.file.find('.'));
        try {
            assets.sprite(name);
            // This records a failure without leaving the test, so the remaining rows are still
            // tried.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), AllOf(HasSubstr("sprites/" + name), HasSubstr(bad.names)));
        } catch (const std::exception& e) {
            // The handler above has already taken DataError, so whatever arrives here is a
            // different standard exception, such as one let through from number parsing or
            // allocation.
            ADD_FAILURE() << "not a DataError: " << e.what();
        }
    }
}

TEST(AssetErrorsTest, SvgSizeComesFromTheRootTagOnly) {
    TempDir root;
    // The comment holds a 1 by 1 decoy and the nested svg a 7 by 7 one; picking up either would
    // give the wrong size. The real viewBox also uses single quotes and mixes commas with spaces.
    root.write("sprites/box.svg",
               "<?xml version=\"1.0\"?>\n<!-- <svg viewBox=\"0 0 1 1\"> -->\n"
               "<!DOCTYPE svg>\n<svg xmlns='http://www.w3.org/2000/svg' viewBox='-10,-10, 40,20'>"
               "<svg viewBox=\"0 0 7 7\"/></svg>");
    // With no viewBox the size comes from width and height, here with a px suffix and with spaces
    // around the equals sign.
    root.write("sprites/pixels.svg", svg(R"(width="30px" height = "12")"));
    Assets assets({root.path()});
    const Sprite* box = assets.sprite("box");
    // The third and fourth numbers are the size itself, not a far corner: the origin of -10 is not
    // added to the 40.
    EXPECT_FLOAT_EQ(box->width, 40);
    EXPECT_FLOAT_EQ(box->height, 20);
    const Sprite* pixels = assets.sprite("pixels");
    EXPECT_FLOAT_EQ(pixels->width, 30);
    EXPECT_FLOAT_EQ(pixels->height, 12);
    EXPECT_FLOAT_EQ(pixels->rasterScale, 1) << "rasterised at the size shown unless it says otherwise";
}

TEST(AssetErrorsTest, SoftSvgSaysInItsRootTagHowSmallItMayBeRasterised) {
    TempDir root;
    root.write("sprites/soft.svg", svg(R"(viewBox="0 0 720 1280" data-raster-scale="0.5")"));
    Assets assets({root.path()});
    EXPECT_FLOAT_EQ(assets.sprite("soft")->rasterScale, 0.5f);
}

TEST(AssetErrorsTest, NamesThatLeaveTheAssetFoldersAreRefusedWhateverTheirLength) {
    TempDir root;
    Assets assets({root.path()});
    // The last name is wrong only in its final character, so the check has to get through 100000
    // good ones without failing in some other way.
    for (const std::string& name : {std::string("../secret"), std::string("a//b"), std::string("/abs"),
                                    std::string(""), std::string(100000, 'a') + "!"}) {
        // Cut to 20 characters, so a failure does not print the whole long name.
        SCOPED_TRACE(name.substr(0, 20));
        EXPECT_THROW(assets.sprite(name), DataError);
        EXPECT_THROW(assets.clip(name), DataError);
    }
}

TEST(AssetErrorsTest, OversizedFilesAreRefusedBeforeTheyAreRead) {
    TempDir root;
    // The padding is 9 MiB inside well-formed JSON, so a syntax error cannot be the reason for the
    // refusal. It has to stay larger than the cap for clips.
    root.write("anim/big.clip.json", "{\"length\": 1, \"pad\": \"" + std::string(9u << 20, 'x') + "\"}");
    Assets assets({root.path()});
    try {
        assets.animClip("big");
        ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
        // The wording about size tells this refusal from one raised over the clip's contents.
        EXPECT_THAT(e.what(), AllOf(HasSubstr("big.clip.json"), HasSubstr("more than")));
    }
}

}  // namespace
}  // namespace platform::test
