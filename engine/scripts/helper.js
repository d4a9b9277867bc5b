// The helper of every game page, run in an isolated script world of the top-level
// document before the page's own scripts (see PageScripts.h). The host fills in the
// two placeholders below: the per-browser token and whether form bodies are offered.
(function () {
'use strict';
if (window.__quor) return;
const TOKEN = %TOKEN%;
const REWRITE = %REWRITE%;

// ---- The page text ----------------------------------------------------------------
// The host copies the engine's own serialization and writes it in the original engine's
// form itself (PageTextRewriter). From here it needs only what the markup does not tell:
// each element's namespace where not all are HTML ones, whether the document is in
// quirks mode, which properties an element of a kind has, and a style's parsed form.

const HTML_NS = 'http://www.w3.org/1999/xhtml';
const NAMESPACES = ['http://www.w3.org/1999/xhtml', 'http://www.w3.org/2000/svg',
    'http://www.w3.org/1998/Math/MathML'];
const VOID_TODAY = new Set(['area', 'base', 'basefont', 'bgsound', 'br', 'col', 'embed',
    'frame', 'hr', 'img', 'input', 'keygen', 'link', 'meta', 'param', 'source', 'track', 'wbr']);

// Every change of the document since the first copy: a copy of a document that has not
// changed since the last one is that one's text. Template contents are not seen by the
// observer: a document that ever held a template is always copied, and so is one that
// ever held an element of another namespace than HTML (its namespaces go with the copy).
const INSTANCE = Math.random().toString(36).slice(2) + Date.now().toString(36);
let observer = null;
let changes = 0;
let careful = false;

function unusual(el) {
    return el.namespaceURI !== HTML_NS || el.localName === 'template'
        || el.getElementsByTagName('template').length > 0
        || el.getElementsByTagName('*').length !== el.getElementsByTagNameNS(HTML_NS, '*').length;
}
function note(records) {
    changes += records.length;
    if (careful)
        return;
    for (const record of records) {
        for (const node of record.addedNodes) {
            if (node.nodeType === 1 && unusual(node)) {
                careful = true;
                return;
            }
        }
    }
}

function namespaceCode(el) {
    const i = NAMESPACES.indexOf(el.namespaceURI);
    return i < 0 ? '3' : String(i);
}
// The namespace of every element in the order that outerHTML writes their start tags.
function namespaces(root) {
    const out = [];
    const walk = (el) => {
        out.push(namespaceCode(el));
        if (el.namespaceURI === HTML_NS && VOID_TODAY.has(el.localName))
            return;
        const parent = el.namespaceURI === HTML_NS && el.localName === 'template' ? el.content : el;
        for (let c = parent.firstElementChild; c; c = c.nextElementSibling)
            walk(c);
    };
    walk(root);
    return out.join('');
}

// [stamp] when the document is as it was at `last`; else [stamp, markup, quirks, namespaces]
// (namespaces '' when every element is an HTML one).
function copy(last) {
    if (!observer) {
        observer = new MutationObserver(note);
        observer.observe(document, { subtree: true, childList: true, attributes: true,
                                     characterData: true });
        const root = document.documentElement;
        careful = root ? unusual(root) : false;
    } else {
        const records = observer.takeRecords();
        if (records.length)
            note(records);
    }
    const stamp = INSTANCE + ':' + changes;
    const root = document.documentElement;
    if (!root)
        return null;
    if (stamp === last && !careful)
        return [stamp];
    return [stamp, root.outerHTML, document.compatMode === 'BackCompat',
            careful ? namespaces(root) : ''];
}

// Elements made only to be looked at: never connected, never upgraded by the page's
// custom elements.
let inert = null;
function kindFacts(ns, tag) {
    if (!inert)
        inert = document.implementation.createHTMLDocument('');
    let el;
    try {
        el = ns === '3' ? inert.createElementNS('urn:quor', tag)
                        : inert.createElementNS(NAMESPACES[Number(ns)], tag);
    } catch (e) {
        el = inert.createElementNS(ns === '3' ? 'urn:quor' : NAMESPACES[Number(ns)], 'x');
    }
    const names = new Set();
    for (let p = Object.getPrototypeOf(el); p && p !== Object.prototype; p = Object.getPrototypeOf(p))
        for (const n of Object.getOwnPropertyNames(p))
            names.add(n.toLowerCase());
    return Array.from(names).join(' ');
}
// A style's parsed form in this document (its mode), or the value where elements of
// that namespace have none.
const STYLE_HOSTS = ['div', 'g', 'mrow'];
function styleFact(ns, value) {
    const host = STYLE_HOSTS[Number(ns)];
    if (!host)
        return value;
    const el = document.createElementNS(NAMESPACES[Number(ns)], host);
    if (!el.style)
        return value;
    el.setAttribute('style', value);
    return el.style.cssText;
}
function facts(kinds, styles) {
    return [kinds.map(([ns, tag]) => kindFacts(ns, tag)),
            styles.map(([ns, value]) => styleFact(ns, value))];
}

// ---- Element primitives ---------------------------------------------------------

// The order of the host's Collection and Property enumerations.
function collection(c) {
    switch (c) {
    case 0: return document.getElementsByTagName('*');
    case 1: return document.links;
    case 2: return document.forms;
    case 3: return document.getElementsByTagName('input');
    case 4: return document.getElementsByTagName('select');
    default: return [];
    }
}
const ATTRIBUTES = ['onclick', 'id', 'rel', 'data-item', 'data-id', 'class', null, null, 'name',
    'title', 'type', 'href', 'alt', 'action', null];
function property(el, p) {
    const name = ATTRIBUTES[p];
    if (name) {
        const v = el.getAttribute(name);
        return v === null ? '' : String(v);
    }
    switch (p) {
    case 6: return typeof el.innerText === 'string' ? el.innerText : (el.textContent || '');
    case 7: return String(el);
    case 14: return el instanceof HTMLSelectElement ? String(el.length) : '';
    default: return '';
    }
}

// The elements of the last enumeration of each collection: an action addresses the
// element that the enumeration saw at that index, or fails when it has left the page.
// One enumeration reads several properties (one column each) from the same elements.
const snapshots = new Map();
function enumerate(c, ps) {
    const list = Array.from(collection(c));
    snapshots.set(c, list);
    return ps.map((p) => list.map((el) => {
        try {
            return property(el, p);
        } catch (e) {
            return '';
        }
    }));
}
// The element, GONE when it has left the page, or null (no such index).
const GONE = 'gone';
function elementAt(c, i) {
    const list = snapshots.get(c) || Array.from(collection(c));
    const el = list[i];
    return el ? (el.isConnected ? el : GONE) : null;
}

// Set when this document starts to be left: the engine runs "beforeunload" before a
// navigation of the top-level window starts, also one that the page starts itself.
let leaving = false;
window.addEventListener('beforeunload', () => { leaving = true; }, true);

// Reports, two task turns after an action, whether the document has started to be left:
// a form submission or a page timer of 0 ms started by the action have run by then.
function settle(id) {
    setTimeout(() => setTimeout(() => {
        console.debug(TOKEN + ':settled:' + id + ':' + (leaving ? 1 : 0));
    }, 0), 0);
}

// true when done, GONE when the element left the page, false when it cannot be done.
function act(c, i, kind, argument, id) {
    const el = elementAt(c, i);
    if (!el || el === GONE)
        return el === GONE ? GONE : false;
    switch (kind) {
    case 'click':
        leaving = false;
        if (typeof el.click === 'function')
            el.click();
        else
            el.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, view: window }));
        settle(id);
        return true;
    case 'submit':
        if (!(el instanceof HTMLFormElement))
            return false;
        leaving = false;
        HTMLFormElement.prototype.submit.call(el);
        settle(id);
        return true;
    case 'value':
        if (!('value' in el))
            return false;
        el.value = String(argument);
        return true;
    case 'select':
        if (!(el instanceof HTMLSelectElement))
            return false;
        el.selectedIndex = Number(argument);
        return true;
    default:
        return false;
    }
}

// ---- Outgoing form bodies ------------------------------------------------------------

if (REWRITE) {
    const encode = (s) => encodeURIComponent(s).replace(/%20/g, '+')
        .replace(/[!'()~]/g, (ch) => '%' + ch.charCodeAt(0).toString(16).toUpperCase());
    const decode = (s) => {
        try {
            return decodeURIComponent(s.replace(/\+/g, ' '));
        } catch (e) {
            return s;
        }
    };
    let submitter = null;
    document.addEventListener('submit', (e) => { submitter = e.submitter || null; }, true);
    document.addEventListener('formdata', (e) => {
        const form = e.target;
        const by = submitter;
        submitter = null;
        const method = by && by.hasAttribute('formmethod') ? by.formMethod : form.method;
        const type = by && by.hasAttribute('formenctype') ? by.formEnctype : form.enctype;
        if (method !== 'post' || type !== 'application/x-www-form-urlencoded')
            return;
        const entries = Array.from(e.formData.entries());
        const body = entries.map(([k, v]) => encode(k) + '='
            + encode(typeof v === 'string' ? v : v.name)).join('&');
        // Synchronous: the host answers the body to send, or cancels to keep it.
        const answer = prompt(TOKEN + ':body', body);
        if (answer === null || answer === body)
            return;
        for (const name of new Set(entries.map((x) => x[0])))
            e.formData.delete(name);
        for (const pair of answer.split('&')) {
            if (!pair)
                continue;
            const eq = pair.indexOf('=');
            e.formData.append(decode(eq < 0 ? pair : pair.slice(0, eq)),
                              decode(eq < 0 ? '' : pair.slice(eq + 1)));
        }
    }, true);
}

Object.defineProperty(window, '__quor', {
    value: Object.freeze({
        copy,
        facts,
        enumerate,
        act,
        arm: () => { leaving = false; return true; },
        settle: (id) => { settle(id); return true; },
    }),
});
})();
