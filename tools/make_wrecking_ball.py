#!/usr/bin/env python3
"""Writes a wrecking-ball template: an anchor, a rope of hinge-jointed
segments and the ball, with the WreckingBallController that knows them.

    tools/make_wrecking_ball.py NAME SEGMENTS ANGLE [unseen] > assets/templates/NAME.json

ANGLE is where the rope runs from the anchor, in degrees counter-clockwise
from straight down: 0 hangs still, -70 holds the ball up to the left, ready
to swing down when the controller is enabled. With "unseen" the ball also
carries a WreckballEnabler: it stays out of the level until the camera comes
within half a screen of the anchor, then swings down.
"""
import json
import math
import sys

SEGMENT_LENGTH = 0.3  # units; one rope_link sprite of 8 pixels
SEGMENT_WIDTH = 0.1   # units
BALL_RADIUS = 0.3     # units; the wrecking_ball sprite is 16 pixels


def r(v):
    return round(v, 4)


def build(name, segments, angle, unseen=False):
    d = (math.sin(math.radians(angle)), -math.cos(math.radians(angle)))  # from the anchor to the ball
    children = [{
        "id": "anchor", "name": "RopeAnchor", "layer": "Ground", "tag": "Ground",
        "components": [
            {"type": "RigidBody", "bodyType": 1},
            {"type": "BoxCollider", "size": [0.6, 0.15], "offset": [0, 0.075]},
            {"type": "SpriteRenderer", "sprite": "rope_anchor", "sortingLayer": "Ground"},
        ],
    }]
    for i in range(segments):
        at = SEGMENT_LENGTH * (i + 0.5)
        children.append({
            "id": f"seg{i}", "name": "RopeSegment", "tag": "RopeSegment", "layer": "Ignore Raycast",
            "position": [r(d[0] * at), r(d[1] * at)], "rotation": r(angle),
            "components": [
                {"type": "RigidBody", "mass": 2, "angularDrag": 2, "linearDrag": 0.1},
                {"type": "BoxCollider", "size": [SEGMENT_WIDTH, SEGMENT_LENGTH]},
                {"type": "HingeJoint", "connectedBody": "@anchor" if i == 0 else f"@seg{i - 1}",
                 "anchor": [0, SEGMENT_LENGTH / 2]},
                {"type": "SpriteRenderer", "sprite": "rope_link", "sortingLayer": "Entities"},
            ],
        })
    ball_at = SEGMENT_LENGTH * segments + BALL_RADIUS
    top = [r(-d[0] * BALL_RADIUS), r(-d[1] * BALL_RADIUS)]  # where the rope meets the ball
    children.append({
        "id": "ball", "name": "Wreckingball", "tag": "Wreckingball", "layer": "Ignore Raycast",
        "position": [r(d[0] * ball_at), r(d[1] * ball_at)],
        "components": [
            {"type": "RigidBody", "bodyType": 1, "mass": 100, "gravityScale": 2, "angularDrag": 1},
            {"type": "CircleCollider", "radius": BALL_RADIUS - 0.02},
            {"type": "HingeJoint", "connectedBody": f"@seg{segments - 1}", "anchor": top},
            {"type": "DistanceJoint", "connectedBody": "@anchor", "anchor": top, "maxDistanceOnly": True},
            {"type": "SpriteRenderer", "sprite": "wrecking_ball", "sortingLayer": "Entities", "sortingOrder": 1},
            {"type": "WreckingBallCollisionController", "hitSound": "ball_thud", "particles": "@dust"},
        ],
        "children": [{
            "id": "dust", "name": "BallDust", "active": False, "position": [0, -BALL_RADIUS],
            "components": [{"type": "ParticleSystem", "burst": 18, "lifetime": 0.8, "speedMin": 0.6,
                            "speedMax": 2, "spreadDegrees": 150, "gravity": -1, "size": 3,
                            "startColour": "#c9d4e3", "endColour": "#8a93a600"}],
        }],
    })
    components = [{
        "type": "WreckingBallController", "anchorObject": "@anchor", "wreckingBall": "@ball",
        "segments": segments, "ropeSegments": [f"@seg{i}" for i in range(segments)],
    }]
    if unseen:
        components.append({"type": "WreckballEnabler"})
    return {
        "template": name,
        "comment": (f"Made by tools/make_wrecking_ball.py {name} {segments} {angle}: a wrecking ball on a rope of "
                    f"{segments} hinge-jointed segments from the anchor at the position. Enabled, it kicks the "
                    "ball down into a swing; an arrow that may cut ropes drops it by cutting a segment."),
        "object": {
            "name": name,
            "components": components,
            "children": children,
        },
    }


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5) or (len(sys.argv) == 5 and sys.argv[4] != "unseen"):
        sys.exit(__doc__)
    print(json.dumps(build(sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), len(sys.argv) == 5), indent=1))
