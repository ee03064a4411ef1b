// The parameter test pages: the test panorama in a script viewer, the view it shows in
// the inputs valTILT, valFOV and valPAN, and DoEval, which the editor calls to read them.
var viewer = null;

// Degrees to two decimals at most, as the editor's fields take them ("12.5", "-40").
function degrees(v) { return String(Math.round(v * 100) / 100); }

function show_view() {
  if (!viewer) return;
  document.getElementById("valTILT").value = degrees(viewer.getPitch());
  document.getElementById("valFOV").value = degrees(viewer.getHfov());
  document.getElementById("valPAN").value = degrees(viewer.getYaw());
}

// Evaluates a script expression in the page and writes its value into "result"; the
// inputs are brought up to date first, so that they hold the view shown now.
function DoEval(expression) {
  show_view();
  document.getElementById("result").value = String((0, eval)(expression));
}

function number_of(id, fallback) {
  var input = document.getElementById(id);
  var v = input ? parseFloat(input.value) : NaN;
  return isNaN(v) ? fallback : v;
}

// The limits the page's inputs give (the viewer's names: pitch for tilt, yaw for pan,
// hfov for the field of view).
function viewer_options(panorama) {
  return {
    type: "equirectangular",
    panorama: panorama,
    autoLoad: true,
    showFullscreenCtrl: false,
    pitch: number_of("valTILT", 0),
    hfov: number_of("valFOV", 70),
    yaw: number_of("valPAN", 0),
    minPitch: number_of("tiltmin", -90),
    maxPitch: number_of("tiltmax", 90),
    minHfov: number_of("fovmin", 10),
    maxHfov: number_of("fovmax", 120),
    minYaw: number_of("panmin", -180),
    maxYaw: number_of("panmax", 180)
  };
}

function start_viewer(panorama) {
  if (viewer) viewer.destroy();
  viewer = pannellum.viewer("panorama", viewer_options(panorama));
  ["animatefinished", "zoomchange", "mouseup", "touchend", "load"].forEach(function(name) {
    viewer.on(name, show_view);
  });
  show_view();
}

// The first of the panoramas that can be read (the user's picture, then the test one).
function start_first_viewer(panoramas) {
  var probe = new Image();
  probe.onload = function() { start_viewer(panoramas[0]); };
  probe.onerror = function() {
    if (panoramas.length > 1) start_first_viewer(panoramas.slice(1));
    else start_viewer(panoramas[0]);
  };
  probe.src = panoramas[0];
}

// While the user drags or zooms the inputs follow the view.
setInterval(show_view, 250);
