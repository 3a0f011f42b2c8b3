// The search box at the top of every page: finds the elements and members
// of the documentation by part of their name, by their qualified name
// ("Painter.DrawArc"), by several words of it in any order ("painter
// drawarc"), by a name typed with a slip of a letter or two ("DrawArk") and
// by the words of their one-line description. The names come from index
// files the build writes beside the pages; each is a script that appends its
// data to ZobrinSearchIndex, so pages opened as files load it without a
// server. The index this page names on its script element is loaded when
// the box is first used, never while the page loads. The box is made here,
// so a page read without script shows none.
(function () {
  "use strict";

  var kShown = 50;  // hits listed at most; the rest are counted
  var kLongestFuzzy = 48;  // names longer than this are never compared letter by letter
  var kMarks = [[1, "Private"], [2, "Protected"], [4, "Hidden"]];  // an item's marks, as the index numbers them

  var script = document.currentScript;
  var indexSource = script && script.getAttribute("data-search-index");
  if (!indexSource) return;

  function make(tag, attributes, parent) {
    var element = document.createElement(tag);
    for (var name in attributes) element.setAttribute(name, attributes[name]);
    if (parent) parent.appendChild(element);
    return element;
  }

  var box = make("div", { "class": "site-search", role: "search", "data-search-state": "idle" });
  var input = make("input", {
    id: "site-search-input", type: "text", role: "combobox", "aria-autocomplete": "list",
    "aria-expanded": "false", "aria-controls": "site-search-results", autocomplete: "off",
    spellcheck: "false", enterkeyhint: "go", placeholder: "Find a name (press /)"
  });
  var panel = make("div", { "class": "site-search-panel", "data-search-panel": "" });
  panel.hidden = true;
  var status = make("p", { "class": "site-search-status", role: "status", "aria-live": "polite" }, panel);
  var list = make("div", { id: "site-search-results", "class": "site-search-results", role: "listbox",
    "aria-label": "Names found" }, panel);

  function place() {
    var label = make("label", { "for": "site-search-input" }, box);
    label.textContent = "Search";
    box.appendChild(input);
    box.appendChild(panel);
    var header = document.querySelector(".site-header .wrap") || document.querySelector("header") || document.body;
    header.appendChild(box);
  }

  // Every name loaded, in ranking order: elements before members, then
  // shorter names first, then by name. A search walks them once, so each
  // rank's hits come out in this order without a sort per keystroke; the
  // lowercase names, owners and description words are made once, at load,
  // and kept in arrays of their own beside the entries, which a search
  // reads in turn far faster than it would read them from each entry.
  var entries = [];
  var lowered = [], ownersLowered = [], qualifiedNames = [], descriptions = [];
  var lengths = new Int32Array(0), letterSets = new Int32Array(0);
  // The description words of all entries in one text, each entry's after a
  // line feed, and where each entry's start: one word is looked for in all
  // of them at once.
  var descriptionText = "", descriptionStarts = new Int32Array(0);
  var state = "idle";  // "loading", then "ready" or "failed"
  var hits = [];
  var selected = -1;
  var lastQuery = null;

  function setState(next) {
    state = next;
    box.setAttribute("data-search-state", next);
  }

  function rankOrder(a, b) {
    return a.member - b.member || a.lower.length - b.lower.length ||
      (a.lower < b.lower ? -1 : a.lower > b.lower ? 1 : 0);
  }

  // A text's words, lowercase, each after a blank: " draws an arc"; so a
  // word's start is found as " " + word.
  function wordsOf(text) {
    var words = text.toLowerCase().replace(/[^\p{L}\p{N}]+/gu, " ").trim();
    return words ? " " + words : "";
  }

  // Takes one index's items, whose links are relative to `base`.
  function addIndex(data, base, sourceName) {
    var kindNames = data.kinds || [], ownerNames = data.owners || [], items = data.items || [];
    var ownerKeys = ownerNames.map(function (owner) { return String(owner).toLowerCase(); });
    for (var i = 0; i < items.length; i++) {
      var item = items[i], kind = kindNames[item[1]] || ["", 0], name = String(item[0]);
      var owner = ownerNames[item[2]] || "", ownerLower = ownerKeys[item[2]] || "", summary = item[4] || "";
      var lower = name.toLowerCase();
      entries.push({
        name: name, lower: lower, ownerLower: ownerLower, qualified: ownerLower ? ownerLower + "." + lower : lower,
        letters: lettersOf(lower), words: wordsOf(summary), summary: summary, marks: item[5] || 0,
        kind: kind[0], owner: owner, source: sourceName, link: base + item[3], member: kind[1] ? 0 : 1
      });
    }
    entries.sort(rankOrder);
    lowered = entries.map(function (entry) { return entry.lower; });
    ownersLowered = entries.map(function (entry) { return entry.ownerLower; });
    qualifiedNames = entries.map(function (entry) { return entry.qualified; });
    descriptions = entries.map(function (entry) { return entry.words; });
    lengths = Int32Array.from(entries, function (entry) { return entry.lower.length; });
    letterSets = Int32Array.from(entries, function (entry) { return entry.letters; });
    descriptionStarts = new Int32Array(entries.length + 1);
    for (var e = 0, at = 0; e < entries.length; e++) {
      descriptionStarts[e] = at;
      at += descriptions[e].length + 1;
    }
    descriptionStarts[entries.length] = at;
    descriptionText = descriptions.join("\n") + "\n";
  }

  // Loads the index scripts one after the other: this page's first, then
  // those of the other sources it names.
  function loadScript(src, done) {
    var script = document.createElement("script");
    script.src = src;
    script.onload = function () {
      var loaded = self.ZobrinSearchIndex || [];
      done(loaded.length ? loaded.pop() : null);
    };
    script.onerror = function () { done(null); };
    document.head.appendChild(script);
  }

  function load() {
    if (state !== "idle") return;
    setState("loading");
    loadScript(indexSource, function (data) {
      if (!data) {
        setState("failed");
        refresh(true);
        return;
      }
      addIndex(data, "", "");
      find("\u0000");  // compiles the search loop before the first key needs it
      setState("ready");
      refresh(true);
      var others = data.others || [];
      (function next(i) {
        if (i >= others.length) return;
        var src = others[i];
        loadScript(src, function (other) {
          if (other) {
            addIndex(other, src.slice(0, src.lastIndexOf("/") + 1), other.source || "");
            refresh(true);
          }
          next(i + 1);
        });
      })(0);
    });
  }

  // The number of one-letter edits (a letter changed, added, left out, or
  // two side by side swapped) that make `b` of `a`, or limit + 1 once it is
  // sure to be more than `limit`. Only the cells within `limit` of the
  // diagonal can stay within it, so each row works out those alone; the
  // rows are arrays made once.
  var rowBefore = new Int32Array(kLongestFuzzy + 2), rowPrevious = new Int32Array(kLongestFuzzy + 2),
    rowNow = new Int32Array(kLongestFuzzy + 2);
  function editDistance(a, b, limit) {
    var n = a.length, m = b.length, far = limit + 1, j;
    if (n - m > limit || m - n > limit) return far;
    var before = rowBefore, previous = rowPrevious, now = rowNow;
    for (j = 0; j <= m && j <= limit; j++) previous[j] = j;
    if (j <= m) previous[j] = far;
    for (var i = 1; i <= n; i++) {
      var from = i > limit ? i - limit : 1, to = i + limit < m ? i + limit : m;
      var smallest = from === 1 ? i : far;
      now[from - 1] = smallest;
      var ai = a.charCodeAt(i - 1), aBefore = i > 1 ? a.charCodeAt(i - 2) : -1;
      for (j = from; j <= to; j++) {
        var bj = b.charCodeAt(j - 1);
        var d = previous[j - 1] + (ai === bj ? 0 : 1), other = previous[j] + 1;
        if (other < d) d = other;
        other = now[j - 1] + 1;
        if (other < d) d = other;
        if (ai !== bj && aBefore === bj && j > 1 && b.charCodeAt(j - 2) === ai) {
          other = before[j - 2] + 1;
          if (other < d) d = other;
        }
        now[j] = d;
        if (d < smallest) smallest = d;
      }
      if (to < m) now[to + 1] = far;
      if (smallest > limit) return far;
      var spare = before;
      before = previous;
      previous = now;
      now = spare;
    }
    return previous[m] > limit ? far : previous[m];
  }

  // The letters a to z a name holds, one bit each, and one bit for all
  // other characters: a name with a slip of `limit` letters lacks at most
  // `limit` of the letters typed, and holds at most `limit` more.
  function lettersOf(text) {
    var mask = 0;
    for (var i = 0; i < text.length; i++) {
      var c = text.charCodeAt(i) - 97;
      mask |= c >= 0 && c < 26 ? 1 << c : 1 << 26;
    }
    return mask;
  }

  function bitCount(mask) {
    mask -= (mask >>> 1) & 0x55555555;
    mask = (mask & 0x33333333) + ((mask >>> 2) & 0x33333333);
    return (((mask + (mask >>> 4)) & 0x0f0f0f0f) * 0x01010101) >>> 24;
  }

  // What a query asks, worked out once per keystroke.
  function parse(query) {
    var words = query.split(/\s+/).filter(function (word) { return word !== ""; });
    var single = words.length === 1 ? words[0] : "";
    var dot = single.lastIndexOf(".");
    return {
      text: query, words: words, single: single,
      // "painter.draw": the part before the last dot names the owner, the
      // rest starts the name; a name that holds dots itself is found whole.
      ownerPart: dot > 0 ? single.slice(0, dot) : null, namePart: dot > 0 ? single.slice(dot + 1) : null,
      // Each word of the description starts after a blank.
      descriptionWords: wordsOf(query).split(" ").filter(function (word) { return word !== ""; })
        .map(function (word) { return " " + word; }),
      letters: lettersOf(single), fuzzyLimit: single.length >= 6 ? 2 : single.length >= 4 ? 1 : 0
    };
  }

  function endsWithPart(text, part) {
    if (text === part) return true;
    return text.length > part.length && text.charCodeAt(text.length - part.length - 1) === 46 /* . */ &&
      text.slice(text.length - part.length) === part;
  }

  // The rank of an entry for a query with a dot or several words, or -1:
  // 0 its name, 1 the start of its name, 2 or 3 its qualified name (whole
  // or begun), 4 or 5 several words of its qualified name (one a whole name
  // part, or not), 6 part of its name. A plain query is ranked in `find`.
  function rankOf(i, q) {
    var lower = lowered[i];
    if (q.single) {
      var at = lower.indexOf(q.single);
      if (at === 0) return lower.length === q.single.length ? 0 : 1;
      if (lower.indexOf(q.namePart) === 0 && endsWithPart(ownersLowered[i], q.ownerPart))
        return lower.length === q.namePart.length ? 2 : 3;
      return at > 0 ? 6 : -1;
    }
    var qualified = qualifiedNames[i], whole = false;
    for (var w = 0; w < q.words.length; w++) {
      var word = q.words[w], found = qualified.indexOf(word);
      if (found < 0) return -1;
      if (!whole && (lower === word || ((found === 0 || qualified.charCodeAt(found - 1) === 46) &&
          (found + word.length === qualified.length || qualified.charCodeAt(found + word.length) === 46))))
        whole = true;
    }
    return whole ? 4 : 5;
  }

  // The entries not `found` by name whose description holds every word
  // of the query, in ranking order: the longest word is looked for in all
  // descriptions at once, the others in the descriptions that hold it.
  function describedBy(q, found, shown) {
    var wanted = q.descriptionWords.slice().sort(function (a, b) { return b.length - a.length; });
    var hits = [], total = 0, e = 0, n = lowered.length;
    if (!wanted.length) return { hits: hits, total: total };
    var first = wanted[0], at = descriptionText.indexOf(first);
    while (at >= 0) {
      while (descriptionStarts[e + 1] <= at) e++;
      var holds = !found[e];
      for (var w = 1; holds && w < wanted.length; w++) holds = descriptions[e].indexOf(wanted[w]) >= 0;
      if (holds) {
        total++;
        if (hits.length < shown) hits.push(e);
      }
      if (++e >= n) break;
      at = descriptionText.indexOf(first, descriptionStarts[e]);
    }
    return { hits: hits, total: total };
  }

  // The ranks a name can have, 0 to 8: those of rankOf, then 7 and 8 for
  // a name typed with one or two slips. A description ranks after them all.
  var kRanks = 9;

  // The hits of the query, best rank first and in the ranking order within
  // a rank; each rank keeps as many as can be shown. A plain query, the
  // most typed, is ranked here in the loop: most names hold none of it and
  // are passed over at the cost of a search in them and a few numbers.
  function find(query) {
    var q = parse(query), ranked = [], total = 0, r, n = lowered.length;
    var found = new Uint8Array(n);
    var plain = q.single !== "" && q.namePart === null, typed = q.single, typedLength = typed.length;
    var limit = q.fuzzyLimit, letters = q.letters;
    // Other queries pass over most names by one search too: in the name
    // for the part after a dot, in the qualified name for the longest word.
    var several = q.words.length > 1, longest = "";
    for (var w = 0; w < q.words.length; w++) if (q.words[w].length > longest.length) longest = q.words[w];
    for (r = 0; r < kRanks; r++) ranked.push([]);
    for (var i = 0; i < n; i++) {
      if (!plain) {
        if (!q.words.length || (several ? qualifiedNames[i].indexOf(longest) : lowered[i].indexOf(q.namePart)) < 0)
          continue;
        r = rankOf(i, q);
        if (r < 0) continue;
      } else {
        var at = lowered[i].indexOf(typed);
        if (at >= 0) r = at > 0 ? 6 : lengths[i] === typedLength ? 0 : 1;
        else {
          if (!limit) continue;
          var length = lengths[i], gap = length - typedLength;
          if (gap > limit || gap < -limit || length > kLongestFuzzy) continue;
          var held = letterSets[i];
          if (bitCount(letters & ~held) > limit || bitCount(held & ~letters) > limit) continue;
          var distance = editDistance(typed, lowered[i], limit);
          if (distance > limit) continue;
          r = 6 + distance;
        }
      }
      found[i] = 1;
      total++;
      if (ranked[r].length < kShown) ranked[r].push(i);
    }
    var hits = [];
    for (r = 0; r < kRanks && hits.length < kShown; r++) hits = hits.concat(ranked[r]);
    var described = describedBy(q, found, kShown - Math.min(hits.length, kShown));
    return { hits: hits.concat(described.hits).slice(0, kShown), total: total + described.total, query: q };
  }

  // 12345 as "12,345"; made here, as a locale's formatter costs more than
  // a search.
  function number(count) { return String(count).replace(/\B(?=(\d{3})+$)/g, ","); }

  function plural(count, one, many) { return count === 1 ? "1 " + one : number(count) + " " + many; }

  function showStatus(total) {
    if (state === "loading") status.textContent = "Loading the names\u2026";
    else if (state === "failed") status.textContent = "The names could not be loaded.";
    else if (!lastQuery) status.textContent = "";
    else if (total === 0) status.textContent = "No name or description holds \u201c" + input.value.trim() + "\u201d.";
    else if (total <= hits.length) status.textContent = plural(total, "name found", "names found");
    else status.textContent = plural(total, "name found", "names found") + ": the first " + hits.length +
      " shown, " + number(total - hits.length) + " more";
  }

  function appendText(parent, className, text) {
    var span = document.createElement("span");
    span.className = className;
    span.textContent = text;
    parent.appendChild(span);
  }

  // The part of the name the query typed: the whole query, the part after
  // its last dot, or the first of its words the name holds.
  function typedPart(entry, q) {
    var parts = q.single ? [q.single, q.namePart || ""] : q.words;
    for (var p = 0; p < parts.length; p++)
      if (parts[p] && entry.lower.indexOf(parts[p]) >= 0) return parts[p];
    return "";
  }

  // The hit's name with the typed part marked.
  function appendName(parent, entry, q) {
    var span = document.createElement("span");
    span.className = "search-hit-name";
    var name = entry.name, part = typedPart(entry, q), at = part ? entry.lower.indexOf(part) : -1;
    // A name whose lowercase form has another length is shown unmarked.
    if (at >= 0 && entry.lower.length === name.length) {
      span.appendChild(document.createTextNode(name.slice(0, at)));
      var mark = document.createElement("mark");
      mark.textContent = name.slice(at, at + part.length);
      span.appendChild(mark);
      span.appendChild(document.createTextNode(name.slice(at + part.length)));
    } else span.textContent = name;
    parent.appendChild(span);
  }

  // The labels of an item that is not public, or that its author hid.
  function appendMarks(parent, entry) {
    if (!entry.marks) return;
    var span = document.createElement("span");
    span.className = "search-hit-marks";
    for (var m = 0; m < kMarks.length; m++)
      if (entry.marks & kMarks[m][0]) appendText(span, "badge " + (kMarks[m][0] === 4 ? "hidden-mark" : "scope-mark"),
        kMarks[m][1]);
    parent.appendChild(span);
  }

  function render(q) {
    var fragment = document.createDocumentFragment();
    for (var h = 0; h < hits.length; h++) {
      var entry = entries[hits[h]];
      var option = document.createElement("a");
      option.id = "site-search-hit-" + h;
      option.className = "search-hit";
      option.href = entry.link;
      option.setAttribute("role", "option");
      option.setAttribute("aria-selected", "false");
      option.tabIndex = -1;
      appendName(option, entry, q);
      appendText(option, "search-hit-kind", entry.kind);
      var owner = entry.owner + (entry.source ? (entry.owner ? " \u2013 " : "") + entry.source : "");
      if (owner) appendText(option, "search-hit-owner", owner);
      appendMarks(option, entry);
      if (entry.summary) appendText(option, "search-hit-summary", entry.summary);
      fragment.appendChild(option);
    }
    list.textContent = "";
    list.appendChild(fragment);
  }

  function open(isOpen) {
    panel.hidden = !isOpen;
    input.setAttribute("aria-expanded", isOpen && hits.length ? "true" : "false");
  }

  function select(index) {
    var options = list.children;
    if (selected >= 0 && options[selected]) options[selected].setAttribute("aria-selected", "false");
    selected = index;
    if (selected >= 0 && options[selected]) {
      options[selected].setAttribute("aria-selected", "true");
      input.setAttribute("aria-activedescendant", options[selected].id);
      options[selected].scrollIntoView({ block: "nearest" });
    } else input.removeAttribute("aria-activedescendant");
  }

  // Shows the hits of what the box holds; `again` redoes an unchanged query
  // (more names loaded).
  function refresh(again) {
    var query = input.value.trim().toLowerCase();
    if (query === lastQuery && !again) return;
    lastQuery = query;
    var found = query && state === "ready" ? find(query) : { hits: [], total: 0, query: parse("") };
    hits = found.hits;
    selected = -1;
    input.removeAttribute("aria-activedescendant");
    render(found.query);
    showStatus(found.total);
    open(query !== "");
  }

  function isTypingTarget(element) {
    if (!element) return false;
    var tag = element.tagName;
    return tag === "INPUT" || tag === "TEXTAREA" || tag === "SELECT" || element.isContentEditable;
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", place);
  else place();

  input.addEventListener("focus", function () {
    load();
    if (input.value.trim()) open(true);
  });
  input.addEventListener("input", function () {
    load();
    refresh(false);
  });
  input.addEventListener("keydown", function (event) {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      if (!hits.length) return;
      event.preventDefault();
      open(true);
      var step = event.key === "ArrowDown" ? 1 : -1;
      select(selected < 0 ? (step > 0 ? 0 : hits.length - 1) : (selected + step + hits.length) % hits.length);
    } else if (event.key === "Enter") {
      if (!hits.length) return;
      event.preventDefault();
      window.location.href = entries[hits[selected >= 0 ? selected : 0]].link;
    } else if (event.key === "Escape") {
      event.preventDefault();
      if (input.value) {
        input.value = "";
        refresh(false);
      } else input.blur();
      open(false);
    }
  });
  // A click in the list follows its link; one anywhere else closes it.
  list.addEventListener("mousedown", function (event) { event.preventDefault(); });
  document.addEventListener("click", function (event) {
    if (!box.contains(event.target)) open(false);
  });
  document.addEventListener("keydown", function (event) {
    if (event.defaultPrevented || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key !== "/" && event.key !== "s") return;
    if (isTypingTarget(event.target)) return;
    event.preventDefault();
    input.focus();
    input.select();
  });
})();
