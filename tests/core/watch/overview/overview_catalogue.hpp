#pragma once

#include "core/model/catalogue/catalogue.hpp"

namespace quillmere::test_support {

// A small catalogue for the overview's tests: a payment vendor with its SDK and changelog, a hosting vendor whose
// edge product keeps its own changelog, a code host, a DNS provider, one model family with its retirements page
// and one runtime.
inline Catalogue overviewCatalogue() {
    Vendor stripe;
    stripe.id = "stripe";
    stripe.name = "Stripe";
    stripe.category = "payments";
    stripe.changelog = FeedSource{"atom", "https://stripe.com/changelog.atom", std::nullopt, std::nullopt};
    stripe.sdks = std::vector<SDK>{{"npm", "stripe", "stripe/stripe-node"}};
    stripe.detect.packages = std::vector<std::string>{"stripe"};
    stripe.detect.hosts = std::vector<std::string>{"api.stripe.com"};

    Vendor vercel;
    vercel.id = "vercel";
    vercel.name = "Vercel";
    vercel.category = "hosting";
    vercel.changelog = FeedSource{"atom", "https://vercel.com/atom", std::nullopt, std::nullopt};
    Product edge;
    edge.id = "edge";
    edge.name = "Edge Config";
    edge.changelog = FeedSource{"atom", "https://vercel.com/edge/atom", std::nullopt, std::nullopt};
    Product cron;
    cron.id = "cron";
    cron.name = "Cron Jobs";
    vercel.products = std::vector<Product>{edge, cron};

    Vendor github;
    github.id = "github";
    github.name = "GitHub";
    github.category = "code";

    Vendor cloudflare;
    cloudflare.id = "cloudflare";
    cloudflare.name = "Cloudflare";
    cloudflare.category = "dns";

    Catalogue made;
    made.vendors = {stripe, vercel, github, cloudflare};
    made.modelFamilies = {ModelFamily{"gpt-", "openai", "openai-deprecations", std::nullopt}};
    made.readers = {ReaderSpec{"openai-deprecations", "https://platform.openai.com/docs/deprecations", 86400,
                               "retirements"}};
    Runtime node;
    node.id = "nodejs";
    node.name = "Node.js (JavaScript)";
    node.source.kind = "endoflife";
    node.source.url = "https://endoflife.date/api/nodejs.json";
    made.runtimes = {node};
    return made;
}

}  // namespace quillmere::test_support
