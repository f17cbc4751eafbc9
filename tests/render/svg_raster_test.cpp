#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/render/svg_raster.h"

namespace lockroom {
namespace {

const char* kHalves =
    "<?xml version=\"1.0\"?>\n<!-- <svg> in a comment is not the root -->\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" id='pic'>"
    "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/>"
    "<rect x=\"10\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>";

TEST(SvgRaster, RootIsRewrittenToTheRequestedSizeKeepingEverythingElse) {
  const auto out = stretchedSvg(kHalves, 400, 50);
  ASSERT_TRUE(out);
  EXPECT_NE(out->find("<?xml version=\"1.0\"?>\n<!-- <svg> in a comment"), std::string::npos);
  EXPECT_NE(out->find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(out->find("id='pic'"), std::string::npos);
  EXPECT_NE(out->find("viewBox=\"0 0 20 10\""), std::string::npos);
  EXPECT_NE(out->find("width=\"400\" height=\"50\" preserveAspectRatio=\"none\">"), std::string::npos);
  EXPECT_EQ(out->find("width=\"20\""), std::string::npos);
  EXPECT_NE(out->find("<rect x=\"10\" width=\"10\""), std::string::npos);
}

TEST(SvgRaster, DeclaredViewBoxIsKept) {
  const auto out = stretchedSvg("<svg viewBox=\"5 5 50 20\" width=\"3cm\"><g/></svg>", 10, 10);
  ASSERT_TRUE(out);
  EXPECT_NE(out->find("viewBox=\"5 5 50 20\""), std::string::npos);
  EXPECT_EQ(out->find("3cm"), std::string::npos);
}

TEST(SvgRaster, DocumentsWithoutRootOrSizeAreNotRewritten) {
  EXPECT_FALSE(stretchedSvg("no picture", 10, 10));
  EXPECT_FALSE(stretchedSvg("<html><svg viewBox=\"0 0 1 1\"/></html>", 10, 10));
  EXPECT_FALSE(stretchedSvg("<svg width=\"50%\" height=\"10\"><g/></svg>", 10, 10));
  EXPECT_FALSE(stretchedSvg("<svg width=\"10\" height=\"10\"", 10, 10));
  EXPECT_FALSE(hasSvgRoot("<svgx/>"));
  EXPECT_TRUE(hasSvgRoot("<!DOCTYPE svg><svg/>"));
}

// Stretching happens in the rasteriser, not by scaling pixels afterwards: the edge between the
// two halves stays sharp at any aspect ratio.
TEST(SvgRaster, RasterHasExactlyTheRequestedSizeAndSharpEdges) {
  struct Case {
    int w, h;
  };
  for (const auto& c : {Case{400, 50}, Case{40, 300}, Case{21, 7}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    std::string error;
    SurfacePtr s = rasteriseSvg(kHalves, c.w, c.h, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->w, c.w);
    EXPECT_EQ(s->h, c.h);
    const int left = c.w / 2 - 2, right = (c.w + 1) / 2 + 1, y = c.h / 2;
    EXPECT_EQ(pixelAt(*s, left, y), 0xFF00FF00u);
    EXPECT_EQ(pixelAt(*s, right, y), 0xFF0000FFu);
    EXPECT_EQ(pixelAt(*s, c.w - 1, c.h - 1), 0xFF0000FFu);
  }
}

// SDL_image cannot draw these and, before they were refused, kept the parsed picture for ever
// or drew it at another size than asked for, or read past the end of a gradient (all but the
// first three were found by fuzzing).
TEST(SvgRaster, WhatSdlImageWouldMisreadIsRefusedBeforeIt) {
  struct Case {
    std::string doc;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"<svg viewBox=\"0 0 10 10\"><svg width=\"-5\" height=\"-5\"></svg></svg>", "an <svg> element inside"},
      {"<svg viewBox=\"0 0 10 10\"><!-- > <svg width=\"-5\"/> --></svg>", "an <svg> element inside"},
      {"<svg viewBox=\"0 0 10 10\"><!-- <stop/> --><g/></svg>", "inside a comment"},
      {"<!--><defs>--><svg viewBox=\"0 0 2 4\"><g/></svg>", "a '<' after a '>' in a comment"},
      {"<?x > <defs> ?><svg viewBox=\"0 0 2 4\"><g/></svg>", "in a comment or instruction before"},
      {"<svg viewBox=\"0 0 10 10\"><defs><linearGradient id=\"s\"><stop offset=\"0\" stop-color=\"#000\"/>"
       "</linearGradient></defs><rect width=\"10\" height=\"10\" fill=\"url(#s)\"/></svg>",
       "a gradient of one stop"},
      {"<svg viewBox=\"0 0 10 10\"><radialGradient id=\"a\"><stop /><stop /></radialGradient>"
       "<radialGradient id=\"s\"/><stop /></svg>",
       "a gradient of one stop"},
      // SDL_image's reader ends a tag at its first '>', so the first stop is inside the gradient's tag.
      {"<svg viewBox=\"0 0 10 10\"><linearGradient id=\"s\" x2=\"1\":<stop offset=\"0\"/>"
       "<stop offset=\"1\"/></linearGradient><rect width=\"10\" height=\"10\" fill=\"url(#s)\"/></svg>",
       "a gradient of one stop"},
      // The gradient is made when the shape is met, before its second stop.
      {"<svg viewBox=\"0 0 10 10\"><linearGradient id=\"s\"><stop offset=\"0\"/>"
       "<rect width=\"10\" height=\"10\" fill=\"url(#s)\"/><stop offset=\"1\"/></linearGradient></svg>",
       "a gradient of one stop"},
      // A gradient with no stops takes those of the one it names.
      {"<svg viewBox=\"0 0 10 10\"><linearGradient id=\"a\"><stop offset=\"0\"/></linearGradient>"
       "<linearGradient id=\"s\" xlink:href=\"#a\"/><rect width=\"10\" height=\"10\" fill=\"url(#s)\"/></svg>",
       "a gradient of one stop"},
      {"<svg viewBox=\"0 0 10 10\"/>\n<svg width='0' height='0'/>", "an <svg> element inside"},
      {std::string("<svg viewBox=\"0 0") + '\0' + " 40 40\"><circle r=\"5\"/></svg>", "a NUL byte"},
      {"<svg xmlns=\"a>b\" viewBox=\"0 0 10 10\"><g/></svg>", "a '>' inside an attribute"},
      {"<svg viewBox=\"0 0 966\"><rect width=\"5\" height=\"5\"/></svg>", "is not four numbers"},
      {"<svg viewBox=\"0 \"><path d=\"M130 4 L120 16 H140 Z\"/></svg>", "is not four numbers"},
      {"<svg viewBox=\"0 0 10 -10\"><g/></svg>", "is not four numbers with a positive"},
      {"<svg viewBox=\"0 0 150 115\" a=\"#0%\"/svgoffsetBox=\"0 0 150 115\"><g/></svg>",
       "an attribute named \"/svgoffsetBox\""},
      {"<svg viewBox=\"0 0 0x10 10\"><g/></svg>", "is not four numbers"},
      {"<svg viewBox=\"0 0 1e999 10\"><g/></svg>", "is not four numbers"},
      // A gradient running to an infinite percentage made SDL_image read outside its tables.
      {"<svg viewBox=\"0 0 10 10\"><linearGradient id=\"s\" x2=\"101e380%\"><stop /><stop offset=\"1\"/>"
       "</linearGradient><rect width=\"10\" height=\"10\" fill=\"url(#s)\"/></svg>",
       "the number 101e380 is beyond 10^9"},
      {"<svg viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"2000000000\"/></svg>", "beyond 10^9"},
      {"<svg viewBox=\"0 0 10 10\"><path d=\"M1 1 H8 V1e3856 Z\"/></svg>", "the number 1e3856 is beyond"},
      {"<svg viewBox=\"0 0 10 10\"><path d=\"M1 1 L1.5.1e99 2 Z\"/></svg>", "the number 1e99 is beyond"},
      // SDL_image reads 0e6424 as 0 times an infinite power of ten: a stop at no offset at all,
      // which wrote outside its colour table.
      {"<svg viewBox=\"0 0 10 10\"><linearGradient id=\"s\"><stop offset=\"0\"/><stop offset=\"0e6424\"/>"
       "</linearGradient><rect width=\"10\" height=\"10\" fill=\"url(#s)\"/></svg>",
       "the number 0e6424 is beyond"},
      // It keeps 63 characters of a number, so these 70 digits are not 1e-10 for it but 9.2e18.
      {"<svg viewBox=\"0 0 10 10\"><rect width=\"1" + std::string(70, '0') + "e-80\" height=\"1\"/></svg>",
       "the number 1000"},
  };
  // SDL_image multiplies in numbers it never read for a transform not written in full; found by
  // fuzzing as a stop with transform="matrix(lor=...", which hung its rasteriser now and then.
  for (const char* transform : {"matrix(lor=", "matrix(1 0 0 1 2)", "rotate(30 5)", "rotate()", "translate",
                                "scale(2", "skewX(1 2)", "rotate(1) bend(2)", "translate(1.5.5)",
                                "translate(1,)", "rotate(1),", "scale(1e999)"}) {
    const std::string inTag = "<svg viewBox=\"0 0 10 10\"><rect width=\"5\" height=\"5\" transform=\"" +
                              std::string(transform) + "\"/></svg>";
    cases.push_back({inTag, "is not functions, each with all its numbers"});
  }
  // It inverts the transforms of a shape painted with a url() and, when they squeeze it flat,
  // uses memory it never wrote; a transform on a stop counts for the group it stands in.
  const std::string gradient = "<linearGradient id=\"a\"><stop /><stop offset=\"1\"/></linearGradient>";
  for (const char* flat :
       {"<g transform=\"scale(0.01)\"><g transform=\"scale(0.1 0.01)\"><rect width=\"5\" height=\"5\" "
        "fill=\"url(#a)\"/></g></g>",
        "<g><linearGradient id=\"b\" transform=\"matrix(0.001 0 0 0.001 0 0)\"><stop /><stop /></linearGradient>"
        "<circle r=\"5\" stroke=\"url(#a)\"/></g>",
        "<path d=\"M0 0 H5 V5 Z\" transform=\"skewX(90)\"/>"}) {
    cases.push_back({"<svg viewBox=\"0 0 10 10\">" + gradient + flat + "</svg>", "a shape its transforms squeeze flat"});
  }
  // Its reader copies a gradient's name up to the ')', past the end of the value if need be.
  cases.push_back({"<svg viewBox=\"0 0 10 10\"><rect width=\"5\" height=\"5\" fill=\"url(#\"/></svg>",
                   "the value \"url(#\" has a url( without its ')'"});
  cases.push_back({"<svg viewBox=\"0 0 10 10\"><g style=\"stroke:url(#a;fill:none)\"><rect width=\"5\"/></g></svg>",
                   "the value \"stroke:url(#a\" has a url("});
  cases.push_back({"<svg viewBox=\"0 0 10 10\"><linearGradient id=\"s\" gradientTransform=\"rotate(1 2)\">"
                   "<stop /><stop /></linearGradient></svg>",
                   "the transform \"rotate(1 2)\""});
  cases.push_back({"<svg viewBox=\"0 0 10 10\"><g style=\"fill:red; transform: rotate(1)\"><rect width=\"5\"/></g></svg>",
                   "the transform \" transform: rotate(1)\""});
  std::string crowded = "<svg viewBox=\"0 0 10 10\"";
  for (int i = 0; i < 65; ++i) crowded += " a" + std::to_string(i) + "=\"1\"";
  cases.push_back({crowded + "><g/></svg>", "more than 64 attributes"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    std::string error;
    EXPECT_FALSE(rasteriseSvg(c.doc, 10, 10, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // Gradients of two stops or more, or none, are drawn; so are comments without markup.
  std::string fine;
  for (const char* doc :
       {"<svg viewBox=\"0 0 10 10\"><!-- a note --><linearGradient id=\"s\"><stop /><stop /></linearGradient>"
        "<radialGradient id=\"t\"/><rect width=\"10\" height=\"10\" fill=\"url(#s)\"/></svg>",
        // Hex colours and small exponents are not large numbers.
        "<svg viewBox=\"0 0 10 10\"><rect width=\"1e1\" height=\"10\" fill=\"#1e9999\"/></svg>",
        // A flat shape with no gradient to paint it, and one whose group a </g> in <defs> has
        // already closed for SDL_image's reader.
        "<svg viewBox=\"0 0 10 10\"><g transform=\"scale(0.001)\"><rect width=\"5\" height=\"5\"/></g></svg>",
        "<svg viewBox=\"0 0 10 10\"><linearGradient id=\"a\"><stop /><stop /></linearGradient>"
        "<g transform=\"scale(0.001)\"><defs><g /></defs><rect width=\"5\" height=\"5\" fill=\"url(#a)\"/></g></svg>",
        // Transforms written in full, as the pictures write them.
        "<svg viewBox=\"0 0 10 10\"><g transform=\" translate(1,2) rotate(-3.5 4 5), scale(.5)skewX(1) \">"
        "<rect width=\"5\" height=\"5\" transform=\"matrix(1 0 0 1 0 0) skewY(+2) scale(1 2)\"/></g></svg>"}) {
    EXPECT_TRUE(rasteriseSvg(doc, 10, 10, fine)) << fine;
  }
  // The forms SDL_image reads as four numbers are drawn.
  std::string error;
  for (const char* viewBox : {"0,0,10,10", " -5 +5  1e1\t10.0 ", "0 0 .5 5."}) {
    EXPECT_TRUE(rasteriseSvg("<svg viewBox=\"" + std::string(viewBox) + "\"><g/></svg>", 30, 10, error))
        << viewBox << ": " << error;
  }
  EXPECT_TRUE(rasteriseSvg("<svg viewBox=\"0 0 10 10\"><svgx/><rect width=\"10\" height=\"10\"/></svg>", 10, 10, error))
      << error;
}

TEST(SvgRaster, UnreadableDocumentGivesAReason) {
  for (const char* doc : {"", "plain words", "<svg width=\"0\" height=\"0\"></svg>"}) {
    SCOPED_TRACE(doc);
    std::string error;
    EXPECT_FALSE(rasteriseSvg(doc, 10, 10, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace lockroom

namespace lockroom {
namespace {

TEST(SvgRaster, BoundingBoxGradientFractionsBecomePercentages) {
  const std::string doc =
      "<svg viewBox=\"0 0 10 10\"><defs>"
      "<linearGradient id=\"a\" x1=\"0\" y1='0' x2=\"0\" y2=\"1\">"
      "<stop offset=\"0\"/></linearGradient>"
      "<radialGradient id=\"b\" cx=\"0.5\" cy=\"50%\" r=\".25\"/>"
      "<linearGradient id=\"c\" gradientUnits=\"userSpaceOnUse\" x2=\"10\"/>"
      "</defs></svg>";
  const std::string out = boundingBoxGradients(doc);
  EXPECT_NE(out.find("<linearGradient id=\"a\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"), std::string::npos) << out;
  EXPECT_NE(out.find("<radialGradient id=\"b\" cx=\"50%\" cy=\"50%\" r=\"25%\"/>"), std::string::npos) << out;
  EXPECT_NE(out.find("gradientUnits=\"userSpaceOnUse\" x2=\"10\"/>"), std::string::npos) << out;
  EXPECT_NE(out.find("<stop offset=\"0\"/>"), std::string::npos) << out;  // stops are not coordinates
  EXPECT_EQ(boundingBoxGradients("<svg><rect x=\"1\"/></svg>"), "<svg><rect x=\"1\"/></svg>");
}

TEST(SvgRaster, VerticalGradientRunsFromTopToBottom) {
  const char* doc =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\"><defs>"
      "<linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#000000\"/><stop offset=\"1\" stop-color=\"#ffffff\"/>"
      "</linearGradient></defs><rect width=\"100\" height=\"100\" fill=\"url(#g)\"/></svg>";
  std::string error;
  SurfacePtr s = rasteriseSvg(doc, 50, 200, error);
  ASSERT_TRUE(s) << error;
  auto grey = [&](int y) { return static_cast<int>(pixelAt(*s, 25, y) & 0xFF); };
  EXPECT_LT(grey(2), 20);
  EXPECT_NEAR(grey(100), 128, 16);
  EXPECT_GT(grey(197), 235);
}

}  // namespace
}  // namespace lockroom
