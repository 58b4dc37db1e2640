#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/model/text/html.hpp"
#include "core/model/text/regex.hpp"

namespace quillmere {
namespace {

struct Case {
    const char* markup;
    const char* expected;
};

TEST(HTML, TextDropsTagsDecodesSevenEntitiesAndCollapsesSpace) {
    const Case cases[] = {
        {"<p>Fixed&nbsp;the <b>crash</b></p>\n", "Fixed the crash"},
        {"Line one<br>Line two", "Line one Line two"},
        {"", ""},
        {"   \t\n ", ""},
        {"<script>var a = 1;</script>done", "var a = 1; done"},
        {"<a href=\"x\"\n  title=\"y\">link</a>", "link"},
        {"a &lt;b&gt; c", "a &lt;b&gt; c"},
        {"Tom&#39;s &#x27;app&rsquo; &quot;one&quot; &amp; two&#160;three", "Tom's 'app' \"one\" & two three"},
        // Only the seven entities: curly quotes on the left and dashes stay for the fuller variant.
        {"&lsquo;a&ldquo; &mdash; &hellip; &apos;", "&lsquo;a&ldquo; &mdash; &hellip; &apos;"},
        // "&amp;" goes before the entities after it, so those are decoded twice.
        {"&amp;quot;x&amp;quot;", "\"x\""},
        {"&amp;#39;", "'"},
        {"&amp;nbsp;", "&nbsp;"},
        {"&amp;amp;", "&amp;"},
        // Entities are case-sensitive.
        {"&AMP; &Quot;", "&AMP; &Quot;"},
        // Any white space run, no-break spaces and line separators included, becomes one space.
        {"a\u00a0\u00a0b\r\n\tc\u2028d\u3000e", "a b c d e"},
        {"\u00a0 padded\u00a0", "padded"},
        {"x <  > y", "x y"},
        {"unclosed <b tag", "unclosed <b tag"},
        {"a<>b", "a<>b"},
        {"caf\u00e9 \u26a0\ufe0f <i>na\u00efve</i>", "caf\u00e9 \u26a0\ufe0f na\u00efve"},
        {"&amp;&amp;&amp;&quot;&quot;", "&&&\"\""},
        {"&&amp;quot;;", "&\";"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(HTML::text(c.markup), c.expected);
    }
}

TEST(HTML, TextDecodesDecimalAndHexadecimalReferences) {
    const Case cases[] = {
        {"We&#8217;re back&#32;online", "We\u2019re back online"},
        {"We&#x2019;re &#X2019;back&#x2019;", "We\u2019re \u2019back\u2019"},
        {"&#x1F6A7; Maintenance", "\U0001F6A7 Maintenance"},
        {"&#10;Line&#9;end&#13;&#10;", "Line end"},
        {"a&#xA0;&#xa0;b", "a b"},
        // References to no character become the replacement character.
        {"[&#0;][&#xD800;][&#x110000;][&#99999999999999999999;][&#x0000000000041;]", "[\uFFFD][\uFFFD][\uFFFD][\uFFFD][A]"},
        // Not references: no digits, no closing ';', digits of the other base.
        {"&#; &#x; &#8217 x &#xZZ; &#12a; &#", "&#; &#x; &#8217 x &#xZZ; &#12a; &#"},
        // The named ones keep their order, so an escaped reference is decoded too; what a reference
        // gives is not read again, and a tag made of references stays text.
        {"&amp;#8217;", "\u2019"},
        {"&#38;amp; &#38;#39;", "&amp; &#39;"},
        {"&#60;b&#62;bold&#60;/b&#62;", "<b>bold</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(HTML::text(c.markup), c.expected);
    }
    EXPECT_EQ(HTML::readable("Don&#8217;t &#8212; it&#x2019;s &#38;lt;fine&#38;gt;"), "Don\u2019t \u2014 it\u2019s <fine>");
}

TEST(HTML, TextRemovesTheSameTagsAsTheTagExpressionOverTheWholeText) {
    // Tags are searched only up to the last '>'; what comes out must be what the expression
    // "<[^>]+>" gives over the whole text.
    const Case cases[] = {
        {"a <b>x</b> <<c <d", "a x <<c <d"},
        {"<<b>>", ">"},
        {"<a <b <c>", ""},
        {"x<>y<", "x<>y<"},
        {"<<<<<<<<", "<<<<<<<<"},
        // Text that is not valid UTF-8 keeps its tags, as the expression finds nothing in it.
        {"<b>bold</b>  &amp; \xff <i", "<b>bold</b>  & \xff <i"},
        {"<b>bold</b> \xff tail>", "<b>bold</b> \xff tail>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(HTML::text(c.markup), c.expected);
    }

    // Once the expression has replaced every tag nothing is left for it to find, so reading the
    // markup and reading the expression's output must agree.
    static const auto tag = text::Regex::builtIn("<[^>]+>");
    const std::string pieces[] = {"<", ">", "<", "a", " ", "\u00e9", "\n", "<b>", "</p>", "&amp;", "<>"};
    std::mt19937 random(20240305);
    for (int sample = 0; sample < 2000; ++sample) {
        std::string markup;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) markup += pieces[random() % std::size(pieces)];
        SCOPED_TRACE(markup);
        EXPECT_EQ(HTML::text(markup), HTML::text(tag.replaceAll(markup, " ")));
    }
}

TEST(HTML, ReadableAlsoDecodesQuotesAnglesDashesAndEllipsis) {
    const Case cases[] = {
        {"Deprecated &mdash; use the new call&hellip;", "Deprecated \u2014 use the new call\u2026"},
        {"a &lt;b&gt; c", "a <b> c"},
        {"&lsquo;a&rsquo; &ldquo;b&rdquo; &apos;c&#39; &quot;d&quot;", "'a' \"b\" 'c' \"d\""},
        {"1&ndash;2", "1\u20132"},
        {"", ""},
        {"<p>Fixed&nbsp;the <b>crash</b></p>\n", "Fixed the crash"},
        // "&amp;" is decoded in the markup pass and again here: escaped entities end decoded.
        {"&amp;quot;", "\""},
        {"&amp;amp;lt;", "<"},
        {"&amp;amp;mdash;", "\u2014"},
        {"&amp;amp;amp;", "&amp;"},
        // Space made by decoding after the collapse is neither collapsed nor trimmed again.
        {"&amp;nbsp;x&amp;#160;&amp;nbsp;y", " x  y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(HTML::readable(c.markup), c.expected);
    }
}

}  // namespace
}  // namespace quillmere
