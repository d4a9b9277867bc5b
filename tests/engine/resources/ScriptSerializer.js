// The page text as the helper's script serializer wrote it, walking the document: kept
// for the differential test only, which compares the program's copy with it.
(function () {
'use strict';
if (window.__quorScriptSerializer) return;
const VOID = new Set(['AREA', 'BASE', 'BASEFONT', 'BGSOUND', 'BR', 'COL', 'EMBED', 'FRAME',
    'HR', 'IMG', 'INPUT', 'ISINDEX', 'KEYGEN', 'LINK', 'META', 'PARAM', 'SOURCE', 'TRACK', 'WBR']);
const RAW = new Set(['SCRIPT', 'STYLE', 'XMP', 'IFRAME', 'NOEMBED', 'NOFRAMES', 'NOSCRIPT',
    'PLAINTEXT']);
const BOOLEAN = new Set(['checked', 'selected', 'disabled', 'readonly', 'multiple', 'nowrap',
    'noshade', 'compact', 'defer', 'nohref', 'ismap', 'declare', 'noresize', 'autofocus',
    'required', 'async', 'open', 'novalidate', 'formnovalidate', 'autoplay', 'controls', 'loop',
    'muted', 'default', 'reversed', 'hidden']);
// Attributes that today's engine reflects as properties but the original did not know.
const MODERN = new Set(['role', 'slot', 'part', 'nonce', 'is', 'inert', 'loading', 'decoding',
    'popover', 'autocapitalize', 'inputmode', 'enterkeyhint', 'fetchpriority', 'translate',
    'itemscope', 'itemprop', 'itemtype', 'itemid', 'itemref']);
// Attributes the original knew on these elements that today's engine no longer reflects.
const OLD_KNOWN = { 'charset': ['META'], 'background': ['TABLE', 'TD', 'TH'],
    'bordercolor': ['TABLE', 'TD', 'TH', 'TR'], 'height': ['TABLE', 'TR'] };
const RENAMED = { 'class': 'classname', 'for': 'htmlfor', 'char': 'ch', 'charoff': 'choff' };
// A value of a known attribute made only of these characters is written without quotes.
const PLAIN = /^[A-Za-z0-9_.:\-]+$/;

const propertyNames = new Map();
function propertiesOf(el) {
    const proto = Object.getPrototypeOf(el);
    let names = propertyNames.get(proto);
    if (!names) {
        names = new Set();
        for (let p = proto; p && p !== Object.prototype; p = Object.getPrototypeOf(p))
            for (const n of Object.getOwnPropertyNames(p))
                names.add(n.toLowerCase());
        propertyNames.set(proto, names);
    }
    return names;
}

// What the serializer needs to know of a tag, found once per tag name of the page.
const tags = new Map();
function tagInfo(el) {
    const name = el.tagName;
    let info = tags.get(name);
    if (!info) {
        const tag = name.toUpperCase();
        info = { tag, isVoid: VOID.has(tag), raw: RAW.has(tag),
                 keepsWhitespace: KEEPS_WHITESPACE.has(tag), known: new Map() };
        tags.set(name, info);
    }
    return info;
}

// A known attribute is one the element reflects as a property; every other one (data-*,
// "rel" on elements that are not links, the game's "timer", ...) is an expando.
function isKnown(el, name, info) {
    let known = info.known.get(name);
    if (known === undefined) {
        const tag = info.tag;
        if (name.startsWith('data-') || name.startsWith('aria-') || MODERN.has(name))
            known = false;
        else if (name === 'rel')
            known = tag === 'A' || tag === 'LINK' || tag === 'AREA';
        else if (name === 'style' || (OLD_KNOWN[name] && OLD_KNOWN[name].includes(tag)))
            known = true;
        else
            known = propertiesOf(el).has(RENAMED[name] || name.replace(/-/g, ''));
        info.known.set(name, known); // elements of one tag are of one kind
    }
    return known;
}

const NEEDS_ESCAPE_IN_ATTRIBUTE = /[&\u00a0]/;
function escapeAttribute(value) {
    if (!NEEDS_ESCAPE_IN_ATTRIBUTE.test(value))
        return value;
    return value.replace(/&/g, '&amp;').replace(/\u00a0/g, '&nbsp;');
}

function attribute(name, value, known) {
    if (known) {
        if (value === '' && BOOLEAN.has(name))
            return name;
        if (PLAIN.test(value)) // nothing to escape either
            return name + '=' + value;
    }
    const v = escapeAttribute(value);
    if (value.indexOf('"') < 0)
        return name + '="' + v + '"';
    if (value.indexOf("'") < 0)
        return name + "='" + v + "'";
    return name + '="' + v.replace(/"/g, '&quot;') + '"';
}

// "display: none; color: red;" -> "DISPLAY: none; COLOR: red"
function styleText(el) {
    const css = el.style ? el.style.cssText : (el.getAttribute('style') || '');
    const out = [];
    const push = (declaration) => {
        const d = declaration.trim();
        const colon = d.indexOf(':');
        if (colon <= 0)
            return;
        const name = d.slice(0, colon).trim();
        out.push((name.startsWith('--') ? name : name.toUpperCase()) + ': '
                 + d.slice(colon + 1).trim());
    };
    let current = '', quote = '', depth = 0;
    for (const ch of css) {
        if (quote) {
            if (ch === quote)
                quote = '';
        } else if (ch === '"' || ch === "'") {
            quote = ch;
        } else if (ch === '(') {
            ++depth;
        } else if (ch === ')') {
            depth = Math.max(0, depth - 1);
        } else if (ch === ';' && depth === 0) {
            push(current);
            current = '';
            continue;
        }
        current += ch;
    }
    push(current);
    return out.join('; ');
}

const TEXT_ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '\u00a0': '&nbsp;' };
const NEEDS_ESCAPE_IN_TEXT = /[&<>\u00a0]/;
function escapeText(text) {
    if (!NEEDS_ESCAPE_IN_TEXT.test(text))
        return text;
    return text.replace(/[&<>\u00a0]/g, (c) => TEXT_ENTITIES[c]);
}
// Whitespace as HTML knows it; U+00A0 (&nbsp;) is none.
const BLANK = /^[ \t\n\f\r]*$/;
const SPACE_RUN = /[ \t\n\f\r]+/g;
// Text without these is written as it stands (unless it is a single space).
const SPECIAL_IN_TEXT = /[&<>\u00a0\t\n\f\r]|  /;
// Text in these elements, and in every element inside them, keeps its whitespace.
const KEEPS_WHITESPACE = new Set([...RAW, 'PRE', 'TEXTAREA', 'LISTING']);

// The original engine made no text node of whitespace alone, and turned every run of
// whitespace inside other text into one space, except where whitespace is content
// (preformatted text, text fields, scripts and other raw text). So its page text had
// nothing between tags that a site writes on lines of their own, however indented.
function normalText(text) {
    if (!SPECIAL_IN_TEXT.test(text))
        return text === ' ' ? '' : text;
    if (BLANK.test(text))
        return '';
    return escapeText(text.replace(SPACE_RUN, ' '));
}

function serialize(root) {
    let out = '';
    // The same style text always comes out the same; pages repeat theirs a lot.
    const styleCache = new Map();
    const element = (el, keepWhitespace) => {
        const info = tagInfo(el);
        const tag = info.tag;
        out += '<' + tag;
        // By name, not through el.attributes: that would make the engine create and keep
        // an attribute node for every attribute of the page.
        for (const name of el.getAttributeNames()) {
            const value = el.getAttribute(name);
            if (name === 'style') {
                let s = styleCache.get(value);
                if (s === undefined) {
                    s = styleText(el);
                    styleCache.set(value, s);
                }
                if (s)
                    out += ' ' + attribute('style', s, true);
                continue;
            }
            out += ' ' + attribute(name, value, isKnown(el, name, info));
        }
        out += '>';
        if (info.isVoid)
            return;
        const raw = info.raw;
        const keep = keepWhitespace || info.keepsWhitespace;
        const parent = tag === 'TEMPLATE' && el.content ? el.content : el;
        for (let node = parent.firstChild; node; node = node.nextSibling) {
            switch (node.nodeType) {
            case 1: // element
                element(node, keep);
                break;
            case 3: // text
            case 4: // CDATA section
                if (!keep)
                    out += normalText(node.data);
                else
                    out += raw ? node.data : escapeText(node.data);
                break;
            case 8: // comment
                out += '<!--' + node.data + '-->';
                break;
            default:
                break;
            }
        }
        out += '</' + tag + '>';
    };
    element(root, false);
    // Made of many pieces, the text is joined here once (charCodeAt flattens it): handed
    // over in pieces, it costs more to send than to build.
    out.charCodeAt(0);
    return out;
}

Object.defineProperty(window, '__quorScriptSerializer', {
    value: () => document.documentElement ? serialize(document.documentElement) : null,
});
})();
