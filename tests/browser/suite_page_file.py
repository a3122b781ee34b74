"""Suite: the page file itself: it references nothing outside it, and its policy lets run only
its own inline scripts and styles, by their hashes, and connects nowhere."""

import base64
import hashlib
import html.parser
import pathlib
import re

URL_ATTRIBUTES = {"src", "href", "action", "formaction", "poster", "srcset", "imagesrcset",
                  "data", "background", "cite", "longdesc", "manifest", "ping", "codebase",
                  "icon", "xlink:href"}
CSS_URL = re.compile(r"url\(\s*(?![\"']?\s*(?:data:|blob:|#))|@import", re.IGNORECASE)
LOCAL_URL = ("data:", "blob:", "#")


class PageScan(html.parser.HTMLParser):
    """The URL references, the security policy and the inline scripts and styles of the page's
    HTML (script bodies are not markup, so their text is not taken for tags)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.references = []
        self.policies = []       # (policy, whether a script came before it)
        self.scripts = 0
        self.blocks = {"script": [], "style": []}  # the text of each inline block
        self.inside = None       # "script" or "style" while in one

    def handle_starttag(self, tag, attrs):
        values = {name: (value or "") for name, value in attrs}
        for name, value in values.items():
            if name in URL_ATTRIBUTES and not value.strip().lower().startswith(LOCAL_URL):
                self.references.append(f"<{tag} {name}={value[:80]!r}>")
            if name == "style" and CSS_URL.search(value):
                self.references.append(f"<{tag} style={value[:80]!r}>")
            if name == "style" or (name.startswith("on") and name != "open"):
                self.references.append(f"<{tag} {name}=...>: an inline attribute the policy blocks")
        equiv = values.get("http-equiv", "").lower()
        if tag == "meta" and equiv == "content-security-policy":
            self.policies.append((values.get("content", ""), self.scripts > 0))
        if tag == "meta" and equiv == "refresh":
            self.references.append(f"<meta http-equiv=refresh content={values.get('content')!r}>")
        if tag == "script":
            self.scripts += 1
        if tag in self.blocks:
            self.inside = tag
            self.blocks[tag].append("")

    def handle_endtag(self, tag):
        self.inside = None

    def handle_data(self, data):
        if self.inside:
            self.blocks[self.inside][-1] += data
        if self.inside == "style":
            for found in CSS_URL.finditer(data):
                self.references.append(f"style: {data[found.start():found.start() + 80]!r}")


# The directives that fall back to default-src when they are not given.
FETCH_DIRECTIVES = {"child-src", "connect-src", "font-src", "frame-src", "img-src",
                    "manifest-src", "media-src", "object-src", "script-src", "style-src",
                    "worker-src"}


def inline_hashes(blocks):
    return sorted({"'sha256-" + base64.b64encode(hashlib.sha256(b.encode()).digest()).decode()
                   + "'" for b in blocks})


def self_contained(results, page_path):
    """The page loads nothing and connects nowhere, and its policy lets run only its own inline
    scripts and styles, by their hashes, naming no source twice."""
    text = pathlib.Path(page_path).read_text(encoding="utf-8")
    scan = PageScan()
    scan.feed(text)
    scan.close()
    results.equal("page file", "URL references and inline attributes besides data: and blob:", [],
                  scan.references)
    if not results.equal("page file", "Content-Security-Policy meta tags", 1, len(scan.policies)):
        return
    policy, after_script = scan.policies[0]
    directives = {}
    repeated = []
    for directive in policy.split(";"):
        words = directive.split()
        if words and words[0].lower() in directives:
            repeated.append(words[0])
        elif words:
            directives[words[0].lower()] = words[1:]
    default = directives.get("default-src")
    results.equal("page file", "the policy's default-src", ["'none'"], default)
    repeated += [name for name, sources in directives.items()
                 if name in FETCH_DIRECTIVES and sources == default]
    results.equal("page file", "directives given twice or as default-src gives them", [], repeated)
    results.equal("page file", "the policy's connect-src, given or from default-src", ["'none'"],
                  directives.get("connect-src", default))
    for tag in ("script", "style"):
        hashes = sorted(s for s in directives.get(f"{tag}-src", []) if s.startswith("'sha256-"))
        others = [s for s in directives.get(f"{tag}-src", []) if not s.startswith("'sha256-")]
        results.equal("page file", f"the policy's {tag}-src hashes: those of the inline {tag}s",
                      inline_hashes(scan.blocks[tag]), hashes)
        results.equal("page file", f"the policy's {tag}-src besides hashes",
                      ["'wasm-unsafe-eval'"] if tag == "script" else [], others)
    results.check(not after_script, "page file", "the policy comes before every script")
